/*
 * Implements a mesh part whose id lists look into the node and element sets it finds through the
 * tree. Scanning the bound walks the listed elements' nodes in those sets. Cloning copies both
 * lists. Renumbering carries one list through an old-to-new map and then touches the edit stamp.
 */
#include "model/tree/CComponentEntity.h"

#include "model/containers/CIdMap.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"

CComponentEntity::~CComponentEntity() {
    elementIds.reset();
    nodeIds.reset();
}

bool CComponentEntity::computeBound(CFloatBox& out) {
    CNodeSet* nodes = getNodeSet();
    CElementSet* elements = getElementSet();
    if (nodes == nullptr || elements == nullptr) {
        return false;
    }
    // Starting from the old bound means that a scan which finds no node leaves bound as it was and
    // hands it out unchanged.
    CFloatBox box(bound);
    bool found = false;
    for (unsigned elementId : *elementIds) {
        const CElement* element = elements->find(elementId);
        if (element == nullptr) {
            continue;
        }
        for (unsigned j = 0; j < element->nodeCount(); ++j) {
            const CNode* node = nodes->find(element->nodes[j]);
            if (node == nullptr) {
                continue;
            }
            // The first node found resets the box to its own, and later ones only extend it, so
            // the old bound never widens the result.
            if (found) {
                box.extend(*node);
            } else {
                node->getBox(box);
                found = true;
            }
        }
    }
    bound = box;
    out = box;
    return found;
}

CEntityNode* CComponentEntity::clone(CEntityNode*) {
    auto* copy = new CComponentEntity;
    copy->copyAttributes(*this);
    copy->copyNodeFrom(this);
    copy->setElementIds(std::make_unique<std::vector<unsigned>>(*elementIds));
    copy->kind = kind;
    *copy->nodeIds = *nodeIds;
    return copy;
}

namespace {

template <class Map>
void carryThrough(const Map& map, std::unique_ptr<std::vector<unsigned>>& ids) {
    // An empty map leaves the list as it is, though the callers still touch the edit stamp.
    if (map.empty()) {
        return;
    }
    // The new list is built aside and moved in at the end, so a throw from at() leaves the old
    // list in place; ids {3, 5} with 3→7 and 5→0 give {7}.
    auto renumbered = std::make_unique<std::vector<unsigned>>();
    for (unsigned id : *ids) {
        const unsigned mapped = map.at(id);
        if (mapped != 0) {
            renumbered->push_back(mapped);
        }
    }
    ids = std::move(renumbered);
}

} // namespace

void CComponentEntity::renumberIds(const std::vector<unsigned>& map) {
    carryThrough(map, elementIds);
    edits.touch();
}

void CComponentEntity::renumberNodeIds(const std::vector<unsigned>& map) {
    carryThrough(map, nodeIds);
    edits.touch();
}

void CComponentEntity::renumberIds(const CIdMap& map) {
    carryThrough(map, elementIds);
    edits.touch();
}

void CComponentEntity::renumberNodeIds(const CIdMap& map) {
    carryThrough(map, nodeIds);
    edits.touch();
}
