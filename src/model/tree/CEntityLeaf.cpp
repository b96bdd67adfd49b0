/*
 * Resolves a leaf's value sets: a leaf has no collection of its own, so it asks its parent, which
 * climbs further; a leaf without a parent gets null.
 */
#include "model/tree/CEntityLeaf.h"

#include "model/tree/CEntityGroup.h"
#include "model/values/CValueSetCollection.h"

CValueSet* CEntityLeaf::findValueSet(const std::wstring& setName) {
    CValueSetCollection* sets = valueSetCollection();
    return sets != nullptr ? sets->findByName(setName) : nullptr;
}

CValueSetCollection* CEntityLeaf::valueSetCollection() {
    return parent != nullptr ? parent->findValueSetCollection() : nullptr;
}
