/*
 * Writes each component's triangles as an ASCII STL solid by walking the model tree with the
 * visitor. write hands the tree to writeTree, branch groups pass the walk on to their children,
 * and each component writes its own solid from its element and node sets. One text buffer is
 * reused per facet before it goes to the shared output.
 */
#include "formats/mesh/CSTLFileWriter.h"

#include "formats/mesh/WriterText.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/mesh/ElementGeometry.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "platform/TextCodec.h"

bool CSTLFileWriter::write(CModel* target, const std::wstring& path) {
    return writeTree(target, path);
}

void CSTLFileWriter::visitBranchGroup(CBranchGroup& group) {
    visitChildren(group, *this);
}

void CSTLFileWriter::visitComponent(CComponentEntity& component) {
    CElementSet* elements = component.getElementSet();
    CNodeSet* nodes = component.getNodeSet();
    // A component that lacks either set writes nothing, not even an empty solid.
    if (elements == nullptr || nodes == nullptr) {
        return;
    }
    text_ = "solid " + platform::encodeNarrow(component.name) + "\n";
    output.put(text_);
    for (unsigned id : *component.elementIds) {
        const CElement* element = elements->find(id);
        // Ids that the element set does not hold, and elements of other classes, are passed over.
        if (element == nullptr || element->type() != ElementType::tria) {
            continue;
        }
        const CNode* corners[3];
        bool present = true;
        for (unsigned k = 0; k < 3; ++k) {
            corners[k] = nodes->find(element->nodes[k]);
            present = present && corners[k] != nullptr;
        }
        float normal[3];
        // A facet is left out when a corner is absent from the node set or elementUnitNormal
        // returns 0.
        if (!present || elementUnitNormal(nodes, element, normal) == 0) {
            continue;
        }
        text_ = "facet normal ";
        for (float value : normal) {
            text_ += ' ';
            writer_text::appendFixed(text_, value, 10, 13);
        }
        text_ += "\n    outer loop\n";
        for (const CNode* corner : corners) {
            text_ += "       vertex";
            for (double value : {corner->x, corner->y, corner->z}) {
                text_ += ' ';
                writer_text::appendExponent(text_, value, 6, 13);
            }
            text_ += '\n';
        }
        text_ += "    endloop\nendfacet\n";
        output.put(text_);
        ++elementCount;
        ++nodeCount;
    }
    output.put("endsolid\n");
}
