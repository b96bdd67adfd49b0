#pragma once

#include "app/AppIcons.h"
#include "model/tree/CBasicVisitor.h"

#include <QIcon>
#include <QList>
#include <string>

class CEntityNode;
class QTreeWidget;
class QTreeWidgetItem;

// Adds one tree node per listed entity, in the entity tree's order: a group before its
// children, every child under its group's node. An unlisted group hides its whole subtree.
// A group's nodes are made apart from the tree and join it in one insertion: inserted one
// by one, every node made the tree widget report and record a change of its own.
class CBrowsVisitor : public CBasicVisitor {
public:
    explicit CBrowsVisitor(QTreeWidget* treeNodes) : treeNodes(treeNodes) {}

    void visitLeaf(CEntityLeaf& entity) override;
    void visitGroup(CEntityGroup& group) override;

private:
    // Puts a finished node among the children being gathered, or at the top of the tree.
    void place(QTreeWidgetItem* node);

    QTreeWidget* treeNodes;
    // The children of the group under visit; null at the top of the tree.
    QList<QTreeWidgetItem*>* siblings = nullptr;
    // Leaf labels carry the entity id.
    bool showIds = true;
    // Made once per walk and shared by every node: a style icon made per node decoded its
    // pictures again each time, which cost seconds and gigabytes for 20,000 components.
    QIcon groupIcon = browserGroupIcon();
    QIcon leafIcon = browserLeafIcon();
};
