/*
 * Builds and tears down the base entity and resolves its node and element sets. An entity owns
 * each set installed on it through a unique pointer; otherwise it borrows the set from its nearest
 * ancestor that has one.
 */
#include "model/tree/CEntityNode.h"

#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CEntityGroup.h"

CEntityNode::CEntityNode(const std::wstring& name) : name(name) {}

CEntityNode::CEntityNode(int id, const std::wstring& name) : name(name), id(id) {}

CEntityNode::~CEntityNode() {
    nodeSet.reset();
    elementSet.reset();
}

CElementSet* CEntityNode::getElementSet() const {
    if (elementSet != nullptr) {
        return elementSet.get();
    }
    // The climb stops at the first ancestor with a set of its own; reaching the root without one
    // yields null.
    return parent != nullptr ? parent->getElementSet() : nullptr;
}

CNodeSet* CEntityNode::getNodeSet() const {
    if (nodeSet != nullptr) {
        return nodeSet.get();
    }
    return parent != nullptr ? parent->getNodeSet() : nullptr;
}

CNodeSet* CEntityNode::setNodeSet(std::unique_ptr<CNodeSet> set) {
    nodeSet = std::move(set);
    return nodeSet.get();
}

CElementSet* CEntityNode::setElementSet(std::unique_ptr<CElementSet> set) {
    elementSet = std::move(set);
    return elementSet.get();
}

void CEntityNode::copyNodeFrom(const CEntityNode* source) {
    if (source == nullptr) {
        return;
    }
    name = source->name;
    id = source->id;
    // The copy gets the source's parent pointer but is not added to that parent; addChild, as used
    // in CBranchGroup::clone, sets the parent anew.
    parent = source->parent;
    listed = source->listed;
    // Only the sets the source owns are cloned; inherited ones are found again through the copied
    // parent.
    if (source->nodeSet != nullptr) {
        setNodeSet(std::unique_ptr<CNodeSet>(source->nodeSet->clone()));
    }
    if (source->elementSet != nullptr) {
        setElementSet(std::unique_ptr<CElementSet>(source->elementSet->clone()));
    }
}
