/*
 * Leaves keep no value sets of their own: both lookups go to the parent group's collection, and
 * answer null without a parent or a collection.
 */
#include "model/CEntityLeaf.h"

#include "model/CEntityGroup.h"
#include "model/CValueSetCollection.h"

CValueSet* CEntityLeaf::findValueSet(const std::wstring& setName) {
    CValueSetCollection* sets = valueSetCollection();
    return sets != nullptr ? sets->findByName(setName) : nullptr;
}

CValueSetCollection* CEntityLeaf::valueSetCollection() {
    return parent != nullptr ? parent->findValueSetCollection() : nullptr;
}
