/*
 * Walks branch groups and reads only each group's own value-set collection. For each set name not
 * yet in the map it adds a ruler with that set's unit and location, so the first set met in tree
 * order decides them for a name.
 */
#include "model/visitors/CMakeRreRulerVisitor.h"

#include "model/tree/CBranchGroup.h"
#include "model/values/CRuler.h"
#include "model/values/CValueSetCollection.h"

void CMakeRreRulerVisitor::visitBranchGroup(CBranchGroup& group) {
    // With no map the walk stops here, and no child is visited.
    if (rulers == nullptr) {
        return;
    }
    if (const CValueSetCollection* sets = group.ownValueSetCollection()) {
        for (unsigned i = 0; i < sets->count(); ++i) {
            const CValueSet* set = sets->get(i);
            if (set != nullptr && rulers->find(set->name) == rulers->end()) {
                (*rulers)[set->name] =
                    std::make_unique<CRuler>(set->name, set->unit, set->location);
            }
        }
    }
    visitChildren(group, *this);
}
