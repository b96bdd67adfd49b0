#include "ModelWindow.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CModel.h"
#include "support/ScratchFile.h"
#include "support/gui/GuiTest.h"
#include "view/CContour.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <string>
#include <vector>

// A FieldView plate of 3 x 3 nodes whose file ends inside its variables: the cells whose nodes
// (or which themselves) were given no value look after a contour as they looked before it,
// in every contour mode, and a pick on them prints no value.

namespace {

// Cells 1 and 3 (left) belong to component 1, cells 2 and 4 (right) to component 2; cells 3
// and 4 lie above 1 and 2. Node (i, j) at (10 i, 10 j) is 1 + i + 3 j. The variable's values
// are 0, 1 and 2, and then the file ends: short of the four cells' values, too.
std::string cutPlate() {
    return "FIELDVIEW 2 5\nVARIABLE NAMES 1\np\nNODES 9\n"
           "0 0 0\n10 0 0\n20 0 0\n0 10 0\n10 10 0\n20 10 0\n0 20 0\n10 20 0\n20 20 0\n"
           "BOUNDARY FACES 4\n1 4 1 2 5 4 1\n1 4 2 3 6 5 2\n1 4 4 5 8 7 1\n1 4 5 6 9 8 2\n"
           "VARIABLES\n 0.00000e+00 1.00000e+00 2.00000e+00";
}

struct Cell {
    unsigned id;
    double x, y; // its centre
};
const Cell cells[] = {{1, 5, 5}, {2, 15, 5}, {3, 5, 15}, {4, 15, 15}};

// The browser's items of the components numbered in the file (the reader's default component
// lists every face besides).
std::vector<QTreeWidgetItem*> numberedComponents(QTreeWidget* tree) {
    std::vector<QTreeWidgetItem*> items;
    for (const char* name : {"1: ", "2: "})
        for (QTreeWidgetItem* item : tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive))
            items.push_back(item);
    return items;
}

// Every component selected in the browser and hidden through its pop-up's "Visible".
void hideEveryComponent(QTreeWidget* tree, QMenu& popup) {
    QTreeWidgetItem* last = nullptr;
    for (QTreeWidgetItem* item : tree->findItems("*", Qt::MatchWildcard | Qt::MatchRecursive)) {
        const bool component = item->parent() != nullptr && item->parent()->text(0) == "Component";
        item->setSelected(component);
        last = component ? item : last;
    }
    const QPoint at = tree->visualItemRect(last).center();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree->viewport(), &rightClick);
    QTRY_VERIFY(popup.isVisible());
    popup.actions().front()->trigger();
    popup.close();
}

} // namespace

class UnvaluedCellsContourTest : public QObject {
    Q_OBJECT
private slots:
    void cellsWithoutValuesKeepTheirComponentsLookInEveryMode() {
        const struct {
            const wchar_t* extension; // fvwe: the values belong to the cells
            int kind;
            std::vector<unsigned> unvalued; // a node of theirs, or they, have no value
            std::vector<unsigned> silent;   // no node of theirs, nor they, have a value
        } cases[] = {{L"fvw", CContour::smooth, {1, 2, 3, 4}, {3, 4}},
                     {L"fvw", CContour::banded, {1, 2, 3, 4}, {3, 4}},
                     {L"fvwe", CContour::elemental, {4}, {4}}};
        for (const auto& c : cases) {
            const QString what =
                QString("%1, kind %2").arg(QString::fromWCharArray(c.extension)).arg(c.kind);
            ModelWindow app;
            QVERIFY(app.exposed);
            const ScratchFile file(cutPlate(), std::wstring(L"plate.") + c.extension);
            app.openFromDialog(QString::fromStdWString(file.path()));
            QVERIFY(app.errors.empty());
            app.form.menu().MIElemFace->trigger();
            std::vector<QColor> before;
            for (const Cell& cell : cells)
                before.push_back(app.colourAt(cell.x, cell.y));

            // Made from the browser's pop-up over both components; every component is then
            // hidden, so that what stays drawn is the contour's.
            QTreeWidget* tree = app.form.getTreeView();
            tree->clearSelection();
            const std::vector<QTreeWidgetItem*> both = numberedComponents(tree);
            QCOMPARE(both.size(), std::size_t{2});
            for (QTreeWidgetItem* item : both)
                item->setSelected(true);
            app.form.getTreeNodeMenu()->actions().at(1)->trigger(); // コンター作成
            CModel& model = *app.form.getBody()->currentModel();
            QCOMPARE(model.contourGroup->childCount(), 1u);
            const CEntityGroup& components = *model.componentGroup;
            hideEveryComponent(tree, *app.form.getTreeNodeMenu());
            for (unsigned i = 0; i < components.childCount(); ++i)
                QVERIFY2(!components.childAt(i)->isVisible(), qPrintable(what));
            if (c.kind == CContour::banded)
                app.form.menu().MIContourSeparate->trigger();

            const auto* contour = dynamic_cast<const CContour*>(model.contourGroup->childAt(0));
            QVERIFY2(contour != nullptr && contour->getKind() == c.kind, qPrintable(what));
            app.form.menu().MIPickAndInspect->trigger();
            for (const Cell& cell : cells) {
                const QColor now = app.colourAt(cell.x, cell.y);
                const QString printed = app.pick(cell.x, cell.y);
                QVERIFY2(printed.contains(QString("Element[%1]").arg(cell.id)),
                         qPrintable(what + ":\n" + printed));
                if (std::find(c.unvalued.begin(), c.unvalued.end(), cell.id) == c.unvalued.end())
                    continue;
                QVERIFY2(now == before[cell.id - 1],
                         qPrintable(QString("%1: cell %2 is %3, %4 before the contour")
                                        .arg(what)
                                        .arg(cell.id)
                                        .arg(now.name(), before[cell.id - 1].name())));
                if (std::find(c.silent.begin(), c.silent.end(), cell.id) != c.silent.end())
                    QVERIFY2(!printed.contains(" : "), qPrintable(what + ":\n" + printed));
            }
        }
    }
};

namespace {
RegisterGuiTest<UnvaluedCellsContourTest> registerUnvaluedCellsContourTest;
}

#include "UnvaluedCellsContourTest.moc"
