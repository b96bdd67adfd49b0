/*
 * Answers element lookups, adds and removals of a layered set by id: below the link index through
 * the base set, from it upward through the basic set it extends.
 */
#include "model/mesh/CLinkedElementSet.h"

#include <algorithm>

CElement** CLinkedElementSet::elementSlot(unsigned id) {
    // Past its end the base set would answer the cell of its first id.
    if (baseSet != nullptr && id < linkIndex && id < baseSet->end()) {
        return baseSet->address(id);
    }
    // No base set, a base id past the base set's end, or an id past this set's end.
    if (baseSet == nullptr || id < linkIndex || id >= end()) {
        nullCell = nullptr;
        return &nullCell;
    }
    return CBasicElementSet::address(id);
}

CPolygon* CLinkedElementSet::addPolygon(unsigned id, const CPolygon& e, unsigned n) {
    if (baseSet == nullptr) {
        return nullptr;
    }
    if (id < linkIndex) {
        return baseSet->addPolygon(id, e, n);
    }
    return CBasicElementSet::addPolygon(id, e, n);
}

CElement* CLinkedElementSet::remove(unsigned id) {
    return id < linkIndex ? nullptr : CBasicElementSet::remove(id);
}

unsigned CLinkedElementSet::end() const {
    return std::max(CBasicElementSet::end(), linkIndex);
}

unsigned CLinkedElementSet::lowest() const {
    return isEmpty() ? linkIndex : CBasicElementSet::lowest();
}
