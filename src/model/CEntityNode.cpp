/*
 * A node owns its node set and its element set, deleting them on destruction or replacement. A
 * missing set is looked up through the parent chain, and copying gives the copy its own clones of
 * the source's sets.
 */
#include "model/CEntityNode.h"

#include "model/CElementSet.h"
#include "model/CEntityGroup.h"
#include "model/CNodeSet.h"

CEntityNode::~CEntityNode() {
    delete nodeSet;
    delete elementSet;
    nodeSet = nullptr;
    elementSet = nullptr;
}

CElementSet* CEntityNode::getElementSet() const {
    if (elementSet != nullptr) {
        return elementSet;
    }
    return parent != nullptr ? parent->getElementSet() : nullptr;
}

CNodeSet* CEntityNode::getNodeSet() const {
    if (nodeSet != nullptr) {
        return nodeSet;
    }
    return parent != nullptr ? parent->getNodeSet() : nullptr;
}

void CEntityNode::setNodeSet(CNodeSet* set) {
    // Handing back the pointer already held skips the delete, so the set is not freed while it
    // stays stored.
    if (set != nodeSet) {
        delete nodeSet;
    }
    nodeSet = set;
}

void CEntityNode::setElementSet(CElementSet* set) {
    if (set != elementSet) {
        delete elementSet;
    }
    elementSet = set;
}

void CEntityNode::copyNodeFrom(const CEntityNode* source) {
    if (source == nullptr) {
        return;
    }
    name = source->name;
    id = source->id;
    // The parent pointer is shared, not cloned; where the source has no set, this node keeps the
    // set it had.
    parent = source->parent;
    listed = source->listed;
    if (source->nodeSet != nullptr) {
        setNodeSet(source->nodeSet->clone());
    }
    if (source->elementSet != nullptr) {
        setElementSet(source->elementSet->clone());
    }
}
