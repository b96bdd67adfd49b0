#pragma once

#include "app/AppIcons.h"
#include "model/tree/CBasicVisitor.h"

#include <QIcon>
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
    // Made once per walk and shared by every node: a style icon made per node decoded its
    // pictures again each time, which cost seconds and gigabytes for 20,000 components.
    QIcon groupIcon = browserGroupIcon();
    QIcon leafIcon = browserLeafIcon();
};
