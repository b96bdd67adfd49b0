/*
 * Qt GUI tests for contours. Each test builds a small plate in a Scene and gives its component to
 * CContourFactory together with a CRuler. The resulting contour is added to the model tree and
 * painted through DrawFixture, and the test then reads pixels of the grabbed picture. The first
 * test checks the colours at the two ends of a ramp of values, and that the paint leaves the
 * visitor's mode and node colours as it found them. The second paints each mode twice, once with
 * the contour hidden and once with it shown, and compares the edge pixels of the two pictures.
 * Every test builds its own fixture and scene.
 */
#include "model/tree/CComponentEntity.h"
#include "model/values/CRuler.h"
#include "support/gui/GuiTest.h"
#include "view/CContour.h"
#include "view/CContourFactory.h"
#include "view/gui/GLDrawFixture.h"

#include <QTest>
#include <cmath>
#include <memory>
#include <vector>

class ContourDrawTest : public QObject {
    Q_OBJECT
private slots:
    // A plate from x = -8 to 8 in four quads with the value x at every node, lit from the
    // viewer: the lowest band is blue, the highest red, the smooth one blends between.
    void contoursOfARampRunFromBlueToRed_data() {
        // The column feeds ruler.separate: true asks for a banded contour, false for a smooth one.
        QTest::addColumn<bool>("banded");
        QTest::newRow("banded") << true;
        QTest::newRow("smooth") << false;
    }

    void contoursOfARampRunFromBlueToRed() {
        QFETCH(bool, banded);
        DrawFixture view;
        QVERIFY(view.ready);
        Scene scene;
        CAutoFloatValueSet* values = scene.valueSet(L"x");
        // Four quads lie side by side. Quad i spans x from -8 + 4i to -4 + 4i: i = 0 gives -8..-4
        // with nodes 1 to 4, and i = 3 gives 4..8 with nodes 13 to 16. Each node's value is its
        // own x, so the values run from -8 to 8 across the plate.
        for (unsigned i = 0; i < 4; ++i) {
            const double x0 = -8.0 + 4.0 * i;
            scene.square(i + 1, 4 * i + 1, x0, -2, x0 + 4, 2);
            for (unsigned k = 0; k < 4; ++k)
                values->setValue(4 * i + 1 + k, scene.nodes->find(4 * i + 1 + k)->x);
        }
        // The plate sits under a "Component" group rather than on the root, and own hands the
        // group to the tree.
        auto* parts = new CBranchGroup(L"Component");
        scene.root.addChild(own(parts));
        CComponentEntity* plate = scene.component({1, 2, 3, 4}, blue, 1, parts);
        // The plate is hidden so that the pixels read below come from the contour alone.
        plate->setVisible(false);
        CRuler ruler(L"x", L"", CValueSet::perNode);
        ruler.separate = banded;
        // The contour is built over a list that holds only the plate, with a ruler that names
        // value set "x" per node.
        std::unique_ptr<CContour> contour =
            CContourFactory::create(nullptr, L"", {plate}, &ruler, false);
        scene.root.addChild(std::move(contour));
        view.visitor.mode = CGLCompileVisitor::drawFacesAndEdges;
        const QImage picture = view.paint(scene.root);
        // The smooth contour blends towards the next node's colour across the end pixel.
        const int tolerance = banded ? 1 : 8;
        // x = -7.95 maps to pixel column floor(100 - 79.5) = 20, just inside the low end of the
        // first quad, so it reads the colour of the lowest value. 7.95 maps to column 179, at the
        // high end.
        QVERIFY(near(colourAt(picture, -7.95, 0), QColor(0, 0, 255), tolerance));
        QVERIFY(near(colourAt(picture, 7.95, 0), QColor(255, 0, 0), tolerance));
        // The point (0, 5) lies above the plate, whose y runs from -2 to 2, so the background
        // there stays black.
        QVERIFY_COLOUR(colourAt(picture, 0, 5), black);
        // The paint must restore the visitor: its mode is unchanged and no per-node colour array
        // is left on the draw agent.
        QCOMPARE(view.visitor.mode, CGLCompileVisitor::drawFacesAndEdges);
        QVERIFY(view.visitor.drawAgent.nodeColors == nullptr);
    }

    // A plate of 4 x 4 quads, tilted and turned on the screen, shown with a contour over it: the
    // contour's faces lie at the depth of the plate's own faces, which they cover, and of its
    // edges, which stay whole over them.
    void edgesStayWholeOverAContour_data() {
        // location chooses values per node or per element. separate chooses banded or smooth, and
        // it varies only on the per-node rows.
        QTest::addColumn<int>("location");
        QTest::addColumn<bool>("separate");
        QTest::newRow("banded") << CValueSet::perNode << true;
        QTest::newRow("smooth") << CValueSet::perNode << false;
        QTest::newRow("elemental") << CValueSet::perElement << false;
    }

    void edgesStayWholeOverAContour() {
        QFETCH(int, location);
        QFETCH(bool, separate);
        DrawFixture view;
        QVERIFY(view.ready);
        Scene scene;
        CAutoFloatValueSet* values = scene.valueSet(L"x");
        // The grid is turned by 0.5 radians on the screen and tilted by z = 0.3x + 0.1y, so the
        // plate is not parallel to the screen and its depth varies across it.
        const double c = std::cos(0.5);
        const double s = std::sin(0.5);
        for (unsigned j = 0; j <= 4; ++j)
            for (unsigned i = 0; i <= 4; ++i) {
                // u and v are the unturned grid coordinates, from -6 to 6 in steps of 3. Node id 1
                // + i + 5j numbers the 5 x 5 grid row by row, so i = 4, j = 0 gives node 5.
                const double u = -6.0 + 3.0 * i;
                const double v = -6.0 + 3.0 * j;
                const double x = c * u - s * v;
                const double y = s * u + c * v;
                scene.node(1 + i + 5 * j, x, y, 0.3 * x + 0.1 * y);
                // The per-node values u + 0.5v change along both grid axes.
                if (location == CValueSet::perNode)
                    values->setValue(1 + i + 5 * j, u + 0.5 * v);
            }
        std::vector<unsigned> ids;
        for (unsigned j = 0; j < 4; ++j)
            for (unsigned i = 0; i < 4; ++i) {
                // The quad id numbers the 4 x 4 cells row by row, while a is the cell's lower-left
                // node in the 5-wide node grid. The nodes a, a+1, a+6, a+5 go round the cell: cell
                // 1 uses nodes 1, 2, 7 and 6.
                const unsigned id = 1 + i + 4 * j;
                const unsigned a = 1 + i + 5 * j;
                scene.elements->addQuad(id, CQuad(id, a, a + 1, a + 6, a + 5));
                // The per-element values are the element ids, 1 to 16.
                if (location == CValueSet::perElement)
                    values->setValue(id, static_cast<double>(id));
                ids.push_back(id);
            }
        auto* parts = new CBranchGroup(L"Component");
        scene.root.addChild(own(parts));
        CComponentEntity* plate = scene.component(ids, blue, 1, parts);
        plate->lit = false; // where its faces show, they are exactly its colour
        CRuler ruler(L"x", L"", location);
        ruler.separate = separate;
        // addChild returns the contour, which is kept here so its visibility can be switched
        // below.
        CContour* contour =
            scene.root.addChild(CContourFactory::create(nullptr, L"", {plate}, &ruler, false));
        // Edges are white in faces-and-edges mode; in drawEdges mode they take the component's
        // blue, as the expected colour below reflects.
        view.visitor.edgeColor = 0xFFFFFF;
        for (int mode : {CGLCompileVisitor::drawFacesAndEdges, CGLCompileVisitor::drawEdges}) {
            view.visitor.mode = mode;
            const QColor edge =
                mode == CGLCompileVisitor::drawEdges ? blueColour : QColor(Qt::white);
            contour->setVisible(false);
            const QImage alone = view.paint(scene.root);
            contour->setVisible(true);
            const QImage over = view.paint(scene.root);
            // Every pixel that shows the edge colour without the contour must still show it with
            // the contour drawn over the plate. The check edgePixels > 400 makes sure there are
            // enough edges for this comparison to mean something.
            int edgePixels = 0;
            int lost = 0;
            for (int y = 0; y < alone.height(); ++y)
                for (int x = 0; x < alone.width(); ++x)
                    if (same(alone.pixelColor(x, y), edge)) {
                        ++edgePixels;
                        lost += same(over.pixelColor(x, y), edge) ? 0 : 1;
                    }
            QVERIFY(edgePixels > 400);
            QCOMPARE(lost, 0);
            if (mode == CGLCompileVisitor::drawFacesAndEdges)
                QCOMPARE(countColoured(over, blueColour), 0); // the plate's faces are covered
        }
    }
};

namespace {
const RegisterGuiTest<ContourDrawTest> registration;
}

#include "ContourDrawTest.moc"
