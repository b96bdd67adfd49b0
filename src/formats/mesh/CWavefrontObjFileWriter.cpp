#include "formats/mesh/CWavefrontObjFileWriter.h"

#include "formats/mesh/WriterText.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/mesh/ElementGeometry.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {

bool isTriaOrQuad(const CElement* element) {
    return element->type() == ElementType::tria || element->type() == ElementType::quad;
}

// The corner ids of the faces that no node of the set has, ascending, each once.
std::vector<unsigned> missingCorners(CNodeSet* nodes, CElementSet* elements) {
    std::vector<unsigned> missing;
    if (elements == nullptr) {
        return missing;
    }
    elements->forEachElement([&](unsigned, const CElement* element) {
        if (!isTriaOrQuad(element)) {
            return;
        }
        for (unsigned k = 0; k < element->nodeCount(); ++k) {
            const unsigned id = element->nodes[k];
            if (nodes == nullptr || nodes->find(id) == nullptr) {
                missing.push_back(id);
            }
        }
    });
    std::sort(missing.begin(), missing.end());
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    return missing;
}

} // namespace

bool CWavefrontObjFileWriter::write(CModel* target, const std::wstring& path) {
    normalIndex.resize(0);
    runs_.clear();
    return writeTree(target, path, [this](CBranchGroup& root) {
        writeVertices(root.nodeSet.get(), root.elementSet.get());
        writeNormals(root.nodeSet.get(), root.elementSet.get());
    });
}

// The nodes and the missing corners are merged in id order.
void CWavefrontObjFileWriter::writeVertices(CNodeSet* nodes, CElementSet* elements) {
    const std::vector<unsigned> missing = missingCorners(nodes, elements);
    std::int64_t written = 0;
    unsigned previous = 0;
    const auto put = [&](unsigned id, const CNode* node) {
        if (written != 0 && id - previous - 1 <= largestFilledGap) {
            for (unsigned gap = previous + 1; gap < id; ++gap) {
                writeVertex(nullptr);
                ++written;
            }
        } else {
            runs_.push_back({id, written + 1 - id});
        }
        writeVertex(node);
        ++written;
        previous = id;
    };
    auto next = missing.begin();
    if (nodes != nullptr) {
        nodes->forEachNode([&](unsigned id, const CNode* node) {
            for (; next != missing.end() && *next < id; ++next) {
                put(*next, nullptr);
            }
            put(id, node);
        });
    }
    for (; next != missing.end(); ++next) {
        put(*next, nullptr);
    }
}

std::uint32_t CWavefrontObjFileWriter::vertexIndexOf(unsigned id) const {
    const auto after =
        std::upper_bound(runs_.begin(), runs_.end(), id,
                         [](unsigned key, const Run& run) { return key < run.firstId; });
    return after == runs_.begin() ? 0 : static_cast<std::uint32_t>(id + std::prev(after)->offset);
}

// A missing node is written as a placeholder at the origin.
void CWavefrontObjFileWriter::writeVertex(const CNode* node) {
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

// A face whose normal cannot be computed (a corner missing from the node set) is written
// with the normal 0, 0, 0 like a degenerate one, so the numbering of the others holds.
void CWavefrontObjFileWriter::writeNormals(CNodeSet* nodes, CElementSet* elements) {
    if (elements == nullptr) {
        return;
    }
    unsigned counter = 1;
    normalIndex.resize(elements->end());
    elements->forEachElement([&](unsigned id, const CElement* element) {
        if (!isTriaOrQuad(element)) {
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
    text_ = "g " + platform::encodeNarrow(component.name) + "\n";
    output.put(text_);
    CElementSet* elements = component.getElementSet();
    if (elements == nullptr) {
        return;
    }
    for (unsigned id : *component.elementIds) {
        const CElement* element = elements->find(id);
        if (element == nullptr || !isTriaOrQuad(element)) {
            continue;
        }
        const unsigned normal = std::as_const(normalIndex)[id];
        text_.clear();
        text_ += 'f';
        for (unsigned k = 0; k < element->nodeCount(); ++k) {
            text_ += ' ';
            writer_text::appendInt(text_, vertexIndexOf(element->nodes[k]));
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
