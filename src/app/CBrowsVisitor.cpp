#include "app/CBrowsVisitor.h"

#include "foundation/CStaticMethod.h"
#include "model/tree/CEntityGroup.h"
#include "model/tree/CEntityLeaf.h"

#include <QTreeWidget>
#include <string>

QTreeWidgetItem* CBrowsVisitor::addChildObject(const std::wstring& label, CEntityNode& entity) {
    const QStringList texts{QString::fromStdWString(label)};
    auto* node = parent != nullptr ? new QTreeWidgetItem(parent, texts)
                                   : new QTreeWidgetItem(treeNodes, texts);
    node->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(&entity)));
    return node;
}

void CBrowsVisitor::visitGroup(CEntityGroup& group) {
    if (!group.listed)
        return;
    QTreeWidgetItem* node = addChildObject(group.name, group);
    node->setIcon(0, groupIcon);
    parent = node;
    node->setExpanded(true);
    for (CEntityNode* child : group.getChildren()) {
        if (child == nullptr)
            continue;
        QTreeWidgetItem* kept = parent;
        child->accept(*this);
        parent = kept;
    }
}

void CBrowsVisitor::visitLeaf(CEntityLeaf& entity) {
    if (!entity.listed)
        return;
    const std::wstring label =
        showIds ? CStaticMethod::intToWString(entity.id) + L": " + entity.name : entity.name;
    QTreeWidgetItem* node = addChildObject(label, entity);
    node->setIcon(0, leafIcon);
    if (parent != nullptr)
        parent->setExpanded(true);
}
