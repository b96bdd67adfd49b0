/*
 * Ids below linkIndex go to the base set and ids from it upward to this set's own storage; without
 * a base set, no element is added or found.
 */
#include "model/CLinkedElementSet.h"

CElement** CLinkedElementSet::elementSlot(unsigned id) {
    if (baseSet != nullptr && id < linkIndex) {
        return baseSet->address(id);
    }
    if (baseSet == nullptr || id >= end()) {
        // The empty cell is reset on every call, so a write through an earlier answer cannot reach
        // a later one.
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
