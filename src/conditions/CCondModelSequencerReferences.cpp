// What the mesh blocks leave for after the last block: the records that name a node no node
// line gave. The blocks may stand in any order, so a missing node can only be judged once all
// are read. Such a record is refused before the tube
// network numbers its own nodes on from the highest id in use: kept, it would join whatever
// node later takes that id, or name one that no mesh file holds.
#include "conditions/CCondModelSequencer.h"

#include "foundation/CPostMessage.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"

#include <string>
#include <utility>
#include <vector>

std::wstring CCondModelSequencer::missingNodeText(unsigned node) {
    return L" names node " + std::to_wstring(node) + L", which no line of <node> gives.";
}

void CCondModelSequencer::refuseMissingNodeReferences() {
    CNodeSet* nodes = model != nullptr ? model->getNodeSet() : nullptr;
    if (nodes == nullptr) {
        return;
    }
    refuseElementsOfMissingNodes(*nodes);
    refusePartEntriesOfMissingRecords(*nodes);
    refuseConditionRowsOfMissingNodes(*nodes);
}

// The table then ends after the elements kept, as it would without the refused lines: the
// network numbers its rods on from there and walks no ids the refusal left empty.
void CCondModelSequencer::refuseElementsOfMissingNodes(CNodeSet& nodes) {
    CElementSet* elements = model->getElementSet();
    if (elements == nullptr) {
        return;
    }
    std::vector<std::pair<unsigned, unsigned>> refused; // element, its first missing node
    elements->forEachElement([&](unsigned id, CElement* element) {
        for (unsigned i = 0; i < element->nodeCount(); ++i) {
            if (nodes.find(element->nodes[i]) == nullptr) {
                refused.emplace_back(id, element->nodes[i]);
                return;
            }
        }
    });
    for (const auto& [id, node] : refused) {
        elements->remove(id);
        refuseElement(L"Element " + std::to_wstring(id) + L" in <element>" + missingNodeText(node));
    }
    if (!refused.empty()) {
        elements->trimEnd();
    }
}

// An element part is checked after the elements that name a missing node are gone: an entry
// left on one of them would be stamped on whatever element the network later numbers so.
void CCondModelSequencer::refusePartEntriesOfMissingRecords(CNodeSet& nodes) {
    if (model->componentGroup == nullptr) {
        return;
    }
    CElementSet* elements = model->getElementSet();
    for (CEntityNode* child : model->componentGroup->getChildren()) {
        auto* part = dynamic_cast<CComponentEntity*>(child);
        if (part == nullptr) {
            continue;
        }
        if (part->kind == CComponentEntity::nodePart) {
            refuseEntries(*part, *part->nodeIds, [&](unsigned node) {
                return nodes.find(node) != nullptr ? std::wstring() : missingNodeText(node);
            });
        } else if (part->kind == CComponentEntity::elementPart && elements != nullptr) {
            refuseEntries(*part, *part->elementIds, [&](unsigned element) {
                return elements->find(element) != nullptr
                           ? std::wstring()
                           : L" names element " + std::to_wstring(element) +
                                 L", which no line of <element> gives.";
            });
        }
    }
}

template <class Ids, class Why>
void CCondModelSequencer::refuseEntries(const CComponentEntity& part, Ids& ids, Why why) {
    std::erase_if(ids, [&](unsigned id) {
        const std::wstring missing = why(id);
        if (missing.empty()) {
            return false;
        }
        messageSink->println(L"Error : Failure to read a part entry. Part \"" + part.name +
                             L"\" in <part>" + missing);
        return true;
    });
}
