/*
 * Makes one ruler per value-set name found in branch groups' own collections, visiting each group
 * before its children.
 */
#include "model/CMakeRreRulerVisitor.h"

#include "model/CBranchGroup.h"
#include "model/CRuler.h"
#include "model/CValueSetCollection.h"

void CMakeRreRulerVisitor::visitBranchGroup(CBranchGroup& group) {
    if (rulers == nullptr) {
        return;
    }
    if (const CValueSetCollection* sets = group.ownValueSetCollection()) {
        for (unsigned i = 0; i < sets->count(); ++i) {
            const CValueSet* set = sets->get(i);
            // The first set of a name wins: a later set of that name, whether deeper or later in a
            // collection, makes no new ruler.
            if (set != nullptr && rulers->find(set->name) == rulers->end()) {
                (*rulers)[set->name] =
                    std::make_unique<CRuler>(set->name, set->unit, set->location);
            }
        }
    }
    visitChildren(group, *this);
}
