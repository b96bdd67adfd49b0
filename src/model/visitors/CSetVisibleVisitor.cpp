/*
 * Pushes one visibility value down the tree. Groups and contours get their flag set directly and
 * then have their children visited; components and slot-1 entities go through setVisible.
 */
#include "model/visitors/CSetVisibleVisitor.h"

#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"

void CSetVisibleVisitor::visitComponent(CComponentEntity& component) {
    apply(&component);
}

void CSetVisibleVisitor::visitSlot1(CEntityNode& entity) {
    entity.setVisible(value);
}

void CSetVisibleVisitor::visitBranchGroup(CBranchGroup& group) {
    visitGroupAndChildren(&group);
}

void CSetVisibleVisitor::apply(CDrawable* drawable) {
    if (drawable != nullptr) {
        drawable->setVisible(value);
    }
}

void CSetVisibleVisitor::visitGroupAndChildren(CEntityGroup* group) {
    if (group == nullptr) {
        return;
    }
    group->visible = value;
    visitChildren(*group, *this);
}
