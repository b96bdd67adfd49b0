#include "model/CMakeComponentTableVisitor.h"

#include "model/CBranchGroup.h"
#include "model/CCollection.h"
#include "model/CComponentEntity.h"

void CMakeComponentTableVisitor::visitBranchGroup(CBranchGroup& group) {
    visitChildren(group, *this);
}

void CMakeComponentTableVisitor::visitContour(CEntityGroup& contour) {
    visitChildren(contour, *this);
}

void CMakeComponentTableVisitor::enter(CComponentEntity* component) {
    if (component->id < 0 || static_cast<unsigned>(component->id) >= idTableLimit) {
        return;
    }
    const auto id = static_cast<std::size_t>(component->id);
    if (id >= table->size()) {
        table->resize(id + 10, nullptr);
    }
    (*table)[id] = component;
}
