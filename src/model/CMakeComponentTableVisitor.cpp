/*
 * Walks branch groups and contours down to components and files each component in the table under
 * its id.
 */
#include "model/CMakeComponentTableVisitor.h"

#include "model/CBranchGroup.h"
#include "model/CComponentEntity.h"

void CMakeComponentTableVisitor::visitBranchGroup(CBranchGroup& group) {
    visitChildren(group, *this);
}

void CMakeComponentTableVisitor::visitContour(CEntityGroup& contour) {
    visitChildren(contour, *this);
}

void CMakeComponentTableVisitor::enter(CComponentEntity* component) {
    // Negative ids and ids at or past idTableLimit are skipped rather than stored.
    if (component->id < 0 || static_cast<unsigned>(component->id) >= idTableLimit) {
        return;
    }
    table->set(static_cast<unsigned>(component->id), component);
}
