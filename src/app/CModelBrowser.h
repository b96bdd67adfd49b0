#pragma once

#include "app/CModelMirror.h"

#include <vector>

class CComponentEntity;
class CEntityNode;
class CModel;
class CNerve;
class QTreeWidget;
class QTreeWidgetItem;

// The tree view's picture of the current model's entity tree: one node per listed group and
// component, each carrying its entity. The picture is taken at rebuild() and does not follow
// later changes of the tree by itself.
class CModelBrowser : public CModelMirror {
public:
    CModelBrowser(QTreeWidget* treeNodes, CNerve* body);
    CModelBrowser(const CModelBrowser&) = delete;
    CModelBrowser& operator=(const CModelBrowser&) = delete;

    // A null model empties the tree, so no node points into a model that is gone.
    void setModel(CModel* newModel) override;
    CModel* getModel() const { return model; }
    // Nothing without a model: the tree keeps what it shows.
    void rebuild() override;
    void clear() override;
    void expandAll();

    // Every selected entity takes the flag (a group passes it to its subtree); then repaint.
    void setSelectedVisible(bool visible);
    // True when any selected entity is visible.
    bool isSelectedVisible() const;
    // The entities of the selected nodes in node order (preorder of the tree).
    const std::vector<CEntityNode*>& selectedEntities();
    // Only components count; groups and other leaves among the selection are skipped.
    void collectSelectedComponents();
    const std::vector<CComponentEntity*>& getSelectedComponents() const {
        return selectedComponents;
    }
    // A contour of the model's first value set over the selected components.
    void makeContourForSelected();

    // The entity a node shows; null for a node without one.
    static CEntityNode* entityOf(const QTreeWidgetItem* node);

private:
    CModel* model = nullptr;
    QTreeWidget* treeNodes;
    CNerve* body;
    std::vector<CComponentEntity*> selectedComponents;
    std::vector<CEntityNode*> selection;
};
