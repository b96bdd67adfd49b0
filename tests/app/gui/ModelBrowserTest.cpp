/*
 * Tests how the model browser fills a QTreeWidget from a model's tree and acts on the tree's
 * selection. Each test builds a tree widget, a recording nerve and a browser tied to both.
 * setModel fills the tree and rebuild refills it. The selected items then drive visibility toggles
 * and contour requests, which the nerve records for the asserts. Helpers build a three-component
 * model, flatten the tree into indented labels and find an item by its text.
 */
#include "app/CModelBrowser.h"
#include "app/CNerve.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "support/Own.h"
#include "support/gui/GuiTest.h"

#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <memory>

namespace {

// Records the browser's calls instead of drawing: repaints counts repaint calls, and contourCalls
// keeps each makeContour's components and value name in call order.
struct RecordingNerve : CNerve {
    void draw() override {}
    void repaint() override { ++repaints; }
    void makeContour(const std::vector<CComponentEntity*>& components,
                     const std::wstring& valueName) override {
        contourCalls.push_back({components, valueName});
    }
    int repaints = 0;
    std::vector<std::pair<std::vector<CComponentEntity*>, std::wstring>> contourCalls;
};

// Root with Component (12: PLATE, 13: PLATE, 14: hidden PAD) and empty Contour and Vector.
std::unique_ptr<CModel> twoPlates() {
    auto model = std::make_unique<CModel>(L"plate.nas");
    model->buildTree();
    model->componentGroup->addChild(std::make_unique<CComponentEntity>(12, L"PLATE"));
    model->componentGroup->addChild(std::make_unique<CComponentEntity>(13, L"PLATE"));
    // Made with new so that listed can be cleared before own hands it to the group; PAD 14 is
    // unlisted, so the browser must leave it out.
    auto* unlisted = new CComponentEntity(14, L"PAD");
    unlisted->listed = false;
    model->componentGroup->addChild(own(unlisted));
    return model;
}

// Flattens the tree in the iterator's depth-first order, indenting two spaces per level below the
// top: 12: PLATE, under Component under Root, gets 2 + 2 = 4 spaces, as in "    12: PLATE".
QStringList labelsInOrder(QTreeWidget& tree) {
    QStringList labels;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        QString indent((*it)->parent() ? 2 : 0, QLatin1Char(' '));
        for (QTreeWidgetItem* p = (*it)->parent(); p && p->parent(); p = p->parent())
            indent += QStringLiteral("  ");
        labels << indent + (*it)->text(0);
    }
    return labels;
}

// Returns the first item in depth-first order whose column 0 text equals the label, or nullptr; a
// later item with the same label is never found.
QTreeWidgetItem* nodeLabelled(QTreeWidget& tree, const QString& label) {
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        if ((*it)->text(0) == label)
            return *it;
    }
    return nullptr;
}

} // namespace

class ModelBrowserTest : public QObject {
    Q_OBJECT

private slots:
    // Every node shares its picture with the others of its kind: a picture made per node
    // cost seconds and gigabytes for 20,000 components.
    void twentyThousandComponentsAreListedWithOneSharedIcon() {
        QTreeWidget tree;
        RecordingNerve nerve;
        CModelBrowser browser(&tree, &nerve);
        CModel model(L"many");
        for (int i = 1; i <= 20000; ++i)
            model.componentGroup->addChild(std::make_unique<CComponentEntity>(i, L"part"));
        browser.setModel(&model);
        const QTreeWidgetItem* components = nodeLabelled(tree, QStringLiteral("Component"));
        QVERIFY(components != nullptr);
        QCOMPARE(components->childCount(), 20000);
        // Equal cache keys mean both icons hold the same data, so the first and last of the 20,000
        // nodes share one picture.
        QCOMPARE(components->child(0)->icon(0).cacheKey(),
                 components->child(19999)->icon(0).cacheKey());
    }

    void listsListedEntitiesWithIdsAndExpandsEveryNode() {
        QTreeWidget tree;
        RecordingNerve nerve;
        CModelBrowser browser(&tree, &nerve);
        auto model = twoPlates();
        // An unlisted group must vanish together with its child, while Vector, listed but empty,
        // still shows.
        model->contourGroup->listed = false;
        model->contourGroup->addChild(std::make_unique<CComponentEntity>(1, L"Contour[PLATE]"));
        browser.setModel(model.get());

        // PAD 14 and the unlisted Contour group are missing; the order follows the model's child
        // order.
        QCOMPARE(labelsInOrder(tree),
                 QStringList({QStringLiteral("Root"), QStringLiteral("  Component"),
                              QStringLiteral("    12: PLATE"), QStringLiteral("    13: PLATE"),
                              QStringLiteral("  Vector")}));
        for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
            if ((*it)->childCount() > 0)
                QVERIFY((*it)->isExpanded());
        }
        // entityOf maps a tree item back to the entity it shows; 13: PLATE is the group's second
        // child, index 1.
        QCOMPARE(CModelBrowser::entityOf(nodeLabelled(tree, QStringLiteral("13: PLATE"))),
                 static_cast<CEntityNode*>(model->componentGroup->childAt(1)));

        // Hidden entities stay listed; a rebuild replaces the nodes instead of adding to them.
        model->componentGroup->childAt(0)->setVisible(false);
        // One top-level item after the rebuild shows the old nodes were replaced rather than
        // duplicated.
        browser.rebuild();
        QCOMPARE(tree.topLevelItemCount(), 1);
        QVERIFY(nodeLabelled(tree, QStringLiteral("12: PLATE")) != nullptr);
    }

    void rebuildWithoutModelKeepsTheTree() {
        QTreeWidget tree;
        RecordingNerve nerve;
        CModelBrowser browser(&tree, &nerve);
        // An item placed by hand; a rebuild with no model set must leave it in place.
        new QTreeWidgetItem(&tree, QStringList(QStringLiteral("kept")));
        browser.rebuild();
        QCOMPARE(tree.topLevelItemCount(), 1);
        // Forgetting the model empties the tree: no node may point into a deleted model.
        browser.setModel(nullptr);
        QCOMPARE(tree.topLevelItemCount(), 0);
    }

    void doubleVisibilityRuleHidesAnyVisibleThenShowsAll() {
        QTreeWidget tree;
        tree.setSelectionMode(QAbstractItemView::ExtendedSelection);
        RecordingNerve nerve;
        CModelBrowser browser(&tree, &nerve);
        auto model = twoPlates();
        browser.setModel(model.get());
        CEntityNode* first = model->componentGroup->childAt(0);
        CEntityNode* second = model->componentGroup->childAt(1);
        second->setVisible(false);
        nodeLabelled(tree, QStringLiteral("12: PLATE"))->setSelected(true);
        nodeLabelled(tree, QStringLiteral("13: PLATE"))->setSelected(true);

        // The selection counts as visible because one selected entity, 12, is visible although 13
        // is hidden.
        QVERIFY(browser.isSelectedVisible());
        browser.setSelectedVisible(!browser.isSelectedVisible());
        QVERIFY(!first->isVisible() && !second->isVisible());
        QVERIFY(!browser.isSelectedVisible());
        browser.setSelectedVisible(!browser.isSelectedVisible());
        QVERIFY(first->isVisible() && second->isVisible());
        // Each of the two setSelectedVisible calls asks for exactly one repaint.
        QCOMPARE(nerve.repaints, 2);
    }

    void contourTakesOnlySelectedComponents() {
        QTreeWidget tree;
        tree.setSelectionMode(QAbstractItemView::ExtendedSelection);
        RecordingNerve nerve;
        CModelBrowser browser(&tree, &nerve);
        auto model = twoPlates();
        browser.setModel(model.get());
        nodeLabelled(tree, QStringLiteral("Component"))->setSelected(true);
        // Only the Component group is selected: makeContour is still called once, but with no
        // components, because a group is not a component.
        browser.makeContourForSelected();
        QCOMPARE(nerve.contourCalls.size(), std::size_t{1});
        QVERIFY(nerve.contourCalls[0].first.empty());

        // Extended selection adds 13 to the selected group, yet only component 13 reaches the
        // nerve, with an empty value name.
        nodeLabelled(tree, QStringLiteral("13: PLATE"))->setSelected(true);
        browser.makeContourForSelected();
        QCOMPARE(nerve.contourCalls.size(), std::size_t{2});
        QCOMPARE(nerve.contourCalls[1].first,
                 std::vector<CComponentEntity*>(
                     {static_cast<CComponentEntity*>(model->componentGroup->childAt(1))}));
        QVERIFY(nerve.contourCalls[1].second.empty());
    }
};

// Registers the test class with the GUI test runner at static initialisation.
static RegisterGuiTest<ModelBrowserTest> registerModelBrowserTest;

#include "ModelBrowserTest.moc"
