#include "app/CBrowsVisitor.h"

#include "foundation/CStaticMethod.h"
#include "model/tree/CEntityGroup.h"
#include "model/tree/CEntityLeaf.h"

#include <QTreeWidget>
#include <memory>
#include <string>
#include <utility>

namespace {

// A node that answers its label, picture and entity from members of its own. The tree
// widget's own node keeps what it is given as variants in lists per column and per role,
// which cost a third of the browser's memory for 50,000 components. The label is taken when
// the node is made, as the tree widget's own node would keep it.
class CBrowserNode final : public QTreeWidgetItem {
public:
    CBrowserNode(const std::wstring& label, CEntityNode& entity, const QIcon& icon)
        : QTreeWidgetItem(UserType), label(QString::fromStdWString(label)), entity(&entity),
          icon(icon) {}

    QVariant data(int column, int role) const override {
        if (column != 0)
            return QTreeWidgetItem::data(column, role);
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return label;
        case Qt::DecorationRole:
            return icon;
        case Qt::UserRole:
            return QVariant::fromValue(static_cast<void*>(entity));
        default:
            return QTreeWidgetItem::data(column, role);
        }
    }

private:
    QString label;
    CEntityNode* entity;
    QIcon icon;
};

// Deletes the nodes gathered for a group unless they joined the tree.
struct Gathered {
    QList<QTreeWidgetItem*> nodes;
    Gathered() = default;
    Gathered(const Gathered&) = delete;
    Gathered& operator=(const Gathered&) = delete;
    ~Gathered() { qDeleteAll(nodes); }
};

} // namespace

void CBrowsVisitor::place(QTreeWidgetItem* node) {
    if (siblings != nullptr)
        siblings->append(node);
    else
        treeNodes->addTopLevelItem(node);
}

void CBrowsVisitor::visitGroup(CEntityGroup& group) {
    if (!group.listed)
        return;
    auto node = std::make_unique<CBrowserNode>(group.name, group, groupIcon);
    Gathered children;
    QList<QTreeWidgetItem*>* const kept = siblings;
    siblings = &children.nodes;
    for (CEntityNode* child : group.getChildren()) {
        if (child != nullptr)
            child->accept(*this);
    }
    node->addChildren(std::exchange(children.nodes, {}));
    siblings = kept;
    place(node.get());
    node.release();
}

void CBrowsVisitor::visitLeaf(CEntityLeaf& entity) {
    if (!entity.listed)
        return;
    const std::wstring label =
        showIds ? CStaticMethod::intToWString(entity.id) + L": " + entity.name : entity.name;
    auto node = std::make_unique<CBrowserNode>(label, entity, leafIcon);
    place(node.get());
    node.release();
}
