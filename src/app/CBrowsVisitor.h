#pragma once

#include "model/CBasicVisitor.h"

#include <string>

class CEntityNode;
class QTreeWidget;
class QTreeWidgetItem;

// Adds one tree node per listed entity, in the entity tree's order: a group before its
// children, every child under its group's node. An unlisted group hides its whole subtree.
class CBrowsVisitor : public CBasicVisitor {
public:
    explicit CBrowsVisitor(QTreeWidget* treeNodes) : treeNodes(treeNodes) {}

    void visitLeaf(CEntityLeaf& entity) override;
    void visitGroup(CEntityGroup& group) override;

private:
    QTreeWidgetItem* addChildObject(const std::wstring& label, CEntityNode& entity);

    QTreeWidget* treeNodes;
    QTreeWidgetItem* parent = nullptr;
    // Leaf labels carry the entity id.
    bool showIds = true;
};
