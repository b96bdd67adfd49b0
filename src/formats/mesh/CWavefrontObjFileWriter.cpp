#include "formats/mesh/CWavefrontObjFileWriter.h"

#include "formats/mesh/WriterText.h"
#include "foundation/CStaticMethod.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/mesh/ElementGeometry.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"

#include <utility>

bool CWavefrontObjFileWriter::write(CModel* target, const std::wstring& path) {
    normalIndex.resize(0);
    return writeTree(target, path, [this](CBranchGroup& root) {
        vertexIndexOffset =
            1 - static_cast<std::int32_t>(root.nodeSet != nullptr ? root.nodeSet->lowest() : 0);
        writeVertices(root.nodeSet.get());
        writeNormals(root.nodeSet.get(), root.elementSet.get());
    });
}

void CWavefrontObjFileWriter::writeVertices(CNodeSet* nodes) {
    if (nodes == nullptr) {
        return;
    }
    for (unsigned id = nodes->lowest(); id < nodes->end(); ++id) {
        const CNode* node = nodes->at(id);
        const CNode origin;
        const CNode& vertex = node != nullptr ? *node : origin;
        // Emptied, then appended to: GCC 12 warns falsely (-Wrestrict) on assigning a literal.
        text_.clear();
        text_ += 'v';
        for (double value : {vertex.x, vertex.y, vertex.z}) {
            text_ += ' ';
            writer_text::appendExponent(text_, value, 6);
        }
        text_ += '\n';
        output.put(text_);
        if (node != nullptr) {
            ++nodeCount;
        }
    }
}

// A face whose normal cannot be computed (a corner missing from the node set) is written
// with the normal 0, 0, 0 like a degenerate one, so the numbering of the others holds.
void CWavefrontObjFileWriter::writeNormals(CNodeSet* nodes, CElementSet* elements) {
    if (elements == nullptr) {
        return;
    }
    unsigned counter = 1;
    normalIndex.resize(elements->end());
    elements->forEachElement([&](unsigned id, const CElement* element) {
        if (element->type() != ElementType::tria && element->type() != ElementType::quad) {
            return;
        }
        float normal[3] = {0.0f, 0.0f, 0.0f};
        elementUnitNormal(nodes, element, normal);
        text_ = "vn";
        for (float value : normal) {
            text_ += ' ';
            writer_text::appendFixed(text_, value, 6);
        }
        text_ += '\n';
        output.put(text_);
        normalIndex[id] = counter++;
    });
}

void CWavefrontObjFileWriter::visitBranchGroup(CBranchGroup& group) {
    visitChildren(group, *this);
}

// An element that the root's element set does not hold has no "vn" line: its face is written
// without a normal reference rather than with the invalid index 0.
void CWavefrontObjFileWriter::visitComponent(CComponentEntity& component) {
    text_ = "g " + CStaticMethod::wideToMultiByte(component.name) + "\n";
    output.put(text_);
    CElementSet* elements = component.getElementSet();
    if (elements == nullptr) {
        return;
    }
    for (unsigned id : *component.elementIds) {
        const CElement* element = elements->find(id);
        if (element == nullptr ||
            (element->type() != ElementType::tria && element->type() != ElementType::quad)) {
            continue;
        }
        const unsigned normal = std::as_const(normalIndex)[id];
        text_.clear();
        text_ += 'f';
        for (unsigned k = 0; k < element->nodeCount(); ++k) {
            text_ += ' ';
            writer_text::appendInt(text_, static_cast<std::int64_t>(element->nodes[k]) +
                                              vertexIndexOffset);
            if (normal != 0) {
                text_ += "//";
                writer_text::appendInt(text_, normal);
            }
        }
        text_ += '\n';
        output.put(text_);
        ++elementCount;
    }
}
