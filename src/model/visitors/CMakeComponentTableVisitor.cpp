/*
 * Enters each component reached through branch groups and contours into the table, at the index
 * given by its id.
 */
#include "model/visitors/CMakeComponentTableVisitor.h"

#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"

void CMakeComponentTableVisitor::visitBranchGroup(CBranchGroup& group) {
    visitChildren(group, *this);
}

void CMakeComponentTableVisitor::visitContour(CEntityGroup& contour) {
    visitChildren(contour, *this);
}

void CMakeComponentTableVisitor::enter(CComponentEntity* component) {
    // The sign is tested before the cast, because -1 cast to unsigned would become 4294967295.
    if (component->id < 0 || static_cast<unsigned>(component->id) >= idTableLimit) {
        return;
    }
    table->set(static_cast<unsigned>(component->id), component);
}
