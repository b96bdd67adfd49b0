/*
 * Mirrors the model's entity tree into a QTreeWidget and acts on the user's selection there.
 * rebuild() empties the widget and walks the model's root with a CBrowsVisitor, which fills the
 * widget; each item carries a pointer to its entity, stored as a void* in column 0 under
 * Qt::UserRole. The selection methods walk the selected items with QTreeWidgetItemIterator and
 * turn them back into entities through entityOf. After a visibility change they ask the CNerve to
 * repaint, and contours go to it as well.
 */
#include "app/CModelBrowser.h"

#include "app/CBrowsVisitor.h"
#include "app/CNerve.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <string>

CModelBrowser::CModelBrowser(QTreeWidget* treeNodes, CNerve* body)
    : treeNodes(treeNodes), body(body) {}

CEntityNode* CModelBrowser::entityOf(const QTreeWidgetItem* node) {
    if (node == nullptr)
        return nullptr;
    // An item with no pointer stored yields an empty QVariant, which converts to a null void*, so
    // entityOf answers null.
    return static_cast<CEntityNode*>(node->data(0, Qt::UserRole).value<void*>());
}

void CModelBrowser::setModel(CModel* newModel) {
    model = newModel;
    // A null model empties the tree here; rebuild() then returns at once.
    if (model == nullptr)
        clear();
    rebuild();
}

void CModelBrowser::rebuild() {
    if (model == nullptr)
        return;
    // The visitor adds to what the widget already holds, so the old nodes must go first or they
    // would show twice.
    clear();
    if (model->root != nullptr) {
        CBrowsVisitor visitor(treeNodes);
        // The cast picks the accept overload that takes the base visitor type.
        model->root->accept(static_cast<CBasicVisitor&>(visitor));
    }
    expandAll();
}

void CModelBrowser::clear() {
    treeNodes->clear();
}

void CModelBrowser::expandAll() {
    treeNodes->expandAll();
}

void CModelBrowser::setSelectedVisible(bool visible) {
    for (QTreeWidgetItemIterator it(treeNodes, QTreeWidgetItemIterator::Selected); *it; ++it) {
        if (CEntityNode* entity = entityOf(*it))
            entity->setVisible(visible);
    }
    // One repaint after all the flags are set, not one per entity.
    body->repaint();
}

bool CModelBrowser::isSelectedVisible() const {
    for (QTreeWidgetItemIterator it(treeNodes, QTreeWidgetItemIterator::Selected); *it; ++it) {
        const CEntityNode* entity = entityOf(*it);
        if (entity != nullptr && entity->isVisible())
            return true;
    }
    return false;
}

const std::vector<CEntityNode*>& CModelBrowser::selectedEntities() {
    // The vector is a member that is refilled on every call, so the returned reference holds only
    // until the next call. Nodes without an entity add a null entry.
    selection.clear();
    for (QTreeWidgetItemIterator it(treeNodes, QTreeWidgetItemIterator::Selected); *it; ++it)
        selection.push_back(entityOf(*it));
    return selection;
}

void CModelBrowser::collectSelectedComponents() {
    selectedComponents.clear();
    for (CEntityNode* entity : selectedEntities()) {
        // A null entry from a node without an entity fails the cast too, so it is skipped.
        if (auto* component = dynamic_cast<CComponentEntity*>(entity))
            selectedComponents.push_back(component);
    }
}

void CModelBrowser::makeContourForSelected() {
    collectSelectedComponents();
    // The empty name asks for the model's first value set.
    body->makeContour(selectedComponents, std::wstring());
}
