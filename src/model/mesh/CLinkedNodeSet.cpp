/*
 * Splits node adds and lookups at the first own id: lower ids go to the base set, the rest to the
 * node set beneath.
 */
#include "model/mesh/CLinkedNodeSet.h"

#include <algorithm>

CNode* CLinkedNodeSet::add(unsigned id, const CNode& node) {
    if (id < base()) {
        return baseSet != nullptr ? baseSet->add(id, node) : nullptr;
    }
    return CNodeSet::add(id, node);
}

CNode** CLinkedNodeSet::address(unsigned id) {
    if (id < base()) {
        if (baseSet != nullptr && id < baseSet->end()) {
            return baseSet->address(id);
        }
        // No base set, or an id past the base set's end: the null cell.
        nullCell = nullptr;
        return &nullCell;
    }
    return CNodeSet::address(id);
}

unsigned CLinkedNodeSet::end() const {
    return std::max(CNodeSet::end(), base());
}

unsigned CLinkedNodeSet::lowest() const {
    return isEmpty() ? base() : CNodeSet::lowest();
}
