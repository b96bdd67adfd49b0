/*
 * Decides whether a value set's ids address an entity's nodes or elements. It compares the
 * entity's node or element set, by address, with that of each listed domain. Without domains, it
 * compares with the nearest group above that holds a value-set collection.
 */
#include "model/values/CValueSet.h"

#include "model/tree/CEntityGroup.h"

#include <algorithm>

namespace {

// The node set or the element set, whichever the values are indexed by; the two are compared
// by address only.
const void* indexedSet(const CEntityNode& entity, int location) {
    if (location == CValueSet::perElement) {
        return entity.getElementSet();
    }
    return entity.getNodeSet();
}

const CEntityNode* collectionHolder(const CEntityNode& entity) {
    // The walk starts at the entity itself, so a group with its own collection is its own holder.
    for (const CEntityNode* at = &entity; at != nullptr; at = at->parent) {
        const auto* group = dynamic_cast<const CEntityGroup*>(at);
        if (group != nullptr && group->ownValueSetCollection() != nullptr) {
            return group;
        }
    }
    return nullptr;
}

} // namespace

bool CValueSet::belongsTo(const CEntityNode& entity) const {
    const void* own = indexedSet(entity, location);
    if (own == nullptr) {
        return false;
    }
    if (domains.empty()) {
        const CEntityNode* holder = collectionHolder(entity);
        return holder != nullptr && indexedSet(*holder, location) == own;
    }
    return std::any_of(domains.begin(), domains.end(), [&](const CEntityNode* domain) {
        return domain != nullptr && indexedSet(*domain, location) == own;
    });
}
