/*
 * Qt GUI tests of the OpenGL drawing path. Each slot builds a Scene of nodes, elements and
 * components and paints its root through DrawFixture's CGLCompileVisitor on a 200 x 200 view. It
 * then checks colours at model points, mapped to pixels by at(), or counts coloured pixels in the
 * grabbed framebuffer. Between paints a test may change the visitor's mode or lighting, the light
 * direction, element and node flags, or component visibility. Some tests replace the box's OnPaint
 * or OnPaintB callback to draw a single element, read back GL state or blit pixels. The picking
 * test runs CProjectOctTreePickupVisitor over the tree with the box's view state.
 */
#include "foundation/MessageException.h"
#include "model/mesh/CPolyhedronZone.h"
#include "model/tree/CComponentEntity.h"
#include "support/gui/GuiTest.h"
#include "view/CProjectOctTreePickupVisitor.h"
#include "view/CSilhouette.h"
#include "view/gui/GLDrawFixture.h"
#include "view/qt/CDisplayInterfaceBC.h"
#include "view/qt/TGLPaintBox.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The box of nodes 1 to 8 (1 to 4 its base, 5 to 8 its top, as a hexahedron takes them) as a
// polyhedron of six faces, wound as the hexahedron's faces are.
void addBoxOfFaces(CElementSet& set, unsigned id) {
    // sizes gives four nodes to each face, and faces holds their 24 node ids in order. The base is
    // listed as 1, 4, 3, 2, the opposite way round to the top 5, 6, 7, 8, and the four sides
    // follow.
    const std::uint32_t sizes[6] = {4, 4, 4, 4, 4, 4};
    const std::uint32_t faces[24] = {1, 4, 3, 2, 5, 6, 7, 8, 1, 2, 6, 5,
                                     2, 3, 7, 6, 3, 4, 8, 7, 4, 1, 5, 8};
    CPolyhedronZone zone;
    // build takes the face count, the per-face sizes and the flat node list; addTo then puts the
    // zone into the set under the given id.
    zone.build(6, sizes, faces);
    zone.addTo(set, id);
}

} // namespace

class GLDrawTest : public QObject {
    Q_OBJECT
private slots:
    void litFaceHasItsMaterialColourAndUnlitFaceItsPlainColour() {
        DrawFixture view;
        QVERIFY(view.ready);
        Scene scene;
        scene.square(1, 1, -5, -5, 5, 5);
        CComponentEntity* part = scene.component({1});
        view.visitor.mode = CGLCompileVisitor::drawFaces;
        // The light runs along +z from the viewer and the face lies in z = 0 facing it, so the lit
        // face shows exactly its material colour.
        QVERIFY_COLOUR(colourAt(view.paint(scene.root), 0, 0), blueColour);
        // Light along the face: lit it goes dark, unlit it keeps its colour.
        view.light[0] = 1.0F;
        view.light[2] = 0.0F;
        // With the light in the face's plane the diffuse term is zero, and the fixture sets no
        // ambient light, so nothing remains.
        QVERIFY_COLOUR(colourAt(view.paint(scene.root), 0, 0), black);
        // An unlit component keeps its plain colour whatever the light does.
        part->lit = false;
        QVERIFY_COLOUR(colourAt(view.paint(scene.root), 0, 0), blueColour);
        part->lit = true;
        // Switching lighting off in the visitor has the same effect on a lit component.
        view.visitor.lighting = false;
        QVERIFY_COLOUR(colourAt(view.paint(scene.root), 0, 0), blueColour);
    }

    void edgesStandOverFacesInModeThree() {
        DrawFixture view;
        QVERIFY(view.ready);
        Scene scene;
        // Two quads sharing the edge x = 0.
        scene.square(1, 1, -5, -5, 0, 5);
        // The second quad's left edge coincides with the first quad's right edge at x = 0.
        scene.square(2, 5, 0, -5, 5, 5);
        scene.component({1, 2});
        // White edges make them distinct from the blue faces.
        view.visitor.edgeColor = 0xFFFFFF;
        const QColor white(255, 255, 255);
        // edgeRows counts the rows from y = 4 down to y = -4 in which any of the three pixel
        // columns around x = 0 shows the colour. at(0, 4) is row 59 and at(0, -4) is row 139, so
        // span is 81 rows, and a full count means the shared edge is unbroken.
        const auto edgeRows = [&](const QImage& picture, const QColor& colour) {
            int rows = 0;
            for (int y = at(0, 4).y(); y <= at(0, -4).y(); ++y) {
                bool hit = false;
                for (int x = at(0, 0).x() - 1; x <= at(0, 0).x() + 1; ++x)
                    hit = hit || same(picture.pixelColor(x, y), colour);
                rows += hit ? 1 : 0;
            }
            return rows;
        };
        const int span = at(0, -4).y() - at(0, 4).y() + 1;

        QImage picture = view.paint(scene.root); // mode 3 by default
        // In the default mode the white edge shows along its whole length over the faces, and the
        // faces still show beside it.
        QCOMPARE(edgeRows(picture, white), span);
        QVERIFY_COLOUR(colourAt(picture, -2.5, 0), blueColour);
        QVERIFY_COLOUR(colourAt(picture, 2.5, 0), blueColour);

        view.visitor.mode = CGLCompileVisitor::drawEdges; // edges in the component's colour
        picture = view.paint(scene.root);
        QCOMPARE(edgeRows(picture, blueColour), span);
        // Edges-only mode leaves the inside of each quad black.
        QVERIFY_COLOUR(colourAt(picture, -2.5, 0), black);

        view.visitor.mode = CGLCompileVisitor::drawFaces;
        picture = view.paint(scene.root);
        // Faces-only mode leaves no edge pixel anywhere.
        QCOMPARE(countColoured(picture, white), 0);
        QVERIFY_COLOUR(colourAt(picture, -2.5, 0), blueColour);

        view.visitor.mode = CGLCompileVisitor::drawNothing;
        // drawNothing leaves every one of the 40000 pixels black.
        QCOMPARE(countColoured(view.paint(scene.root), black), 200 * 200);
    }

    // Only quad 2 carries the highlight flag. It must show red with lighting on and off and in
    // both face modes, while its neighbours stay blue.
    void highlightSwitchesTheColourForItsElementOnly() {
        DrawFixture view;
        QVERIFY(view.ready);
        Scene scene;
        scene.square(1, 1, -6, -2, -2, 2);
        scene.square(2, 5, -2, -2, 2, 2)->flags |= CElement::highlighted;
        scene.square(3, 9, 2, -2, 6, 2);
        scene.component({1, 2, 3});
        for (bool lighting : {true, false}) {
            view.visitor.lighting = lighting;
            for (int mode : {CGLCompileVisitor::drawFaces, CGLCompileVisitor::drawFacesAndEdges}) {
                view.visitor.mode = mode;
                const QImage picture = view.paint(scene.root);
                QVERIFY_COLOUR(colourAt(picture, -4, 0), blueColour);
                QVERIFY_COLOUR(colourAt(picture, 0, 0), red);
                QVERIFY_COLOUR(colourAt(picture, 4, 0), blueColour);
            }
        }
    }

    void hiddenThingsAreSkippedOutsideContoursOnly() {
        DrawFixture view;
        QVERIFY(view.ready);
        Scene scene;
        // Quad 1 loses its shown flag, so outside a contour it is skipped.
        scene.square(1, 1, -6, -2, -2, 2)->flags &= ~CElement::shown;
        scene.square(2, 5, 2, -2, 6, 2);
        CComponentEntity* part = scene.component({1, 2});
        view.visitor.mode = CGLCompileVisitor::drawEdges;
        QImage picture = view.paint(scene.root);
        // Quad 2 still draws, while x = -6, where quad 1's left edge would be, stays black.
        QCOMPARE(countColoured(picture, blueColour) > 0, true);
        QVERIFY_COLOUR(colourAt(picture, -6, 0), black);

        // A hidden component, and likewise a hidden root, draws nothing at all.
        part->setVisible(false);
        QCOMPARE(countColoured(view.paint(scene.root), black), 200 * 200);
        part->setVisible(true);
        scene.root.setVisible(false);
        QCOMPARE(countColoured(view.paint(scene.root), black), 200 * 200);
        scene.root.setVisible(true);

        // Under a contour the hidden quad shows too, as faces whatever the mode.
        auto* contour = new TestContour(L"Contour");
        // A green component of the same two quads is placed under the contour group.
        scene.root.addChild(own(contour));
        scene.component({1, 2}, makeColorRef(0, 255, 0), 1, contour);
        // The plain component is hidden, so any green comes from the contour's child alone.
        part->setVisible(false);
        picture = view.paint(scene.root);
        QVERIFY_COLOUR(colourAt(picture, -4, 0), QColor(0, 255, 0));
        QVERIFY_COLOUR(colourAt(picture, 4, 0), QColor(0, 255, 0));
        // After the contour is drawn, the visitor's mode is back to drawEdges and contourMode is
        // off again.
        QCOMPARE(view.visitor.mode, int(CGLCompileVisitor::drawEdges));
        QVERIFY(!view.visitor.contourMode);

        // A child that throws leaves the visitor as it was.
        scene.component({}, blue, 7, contour);
        // A component of kind 7 under the contour makes the paint throw MessageException, and the
        // mode and contourMode must still be restored afterwards.
        QVERIFY_THROWS_EXCEPTION(MessageException, view.paint(scene.root));
        QCOMPARE(view.visitor.mode, int(CGLCompileVisitor::drawEdges));
        QVERIFY(!view.visitor.contourMode);
        // Hiding the contour removes both the throwing child and the green faces, and the plain
        // component is still hidden, so the picture is black and the paint completes.
        contour->setVisible(false);
        QCOMPARE(countColoured(view.paint(scene.root), black), 200 * 200);
    }

    // A component of kind 4 throws when drawn; the message is compared exactly as it stands. In
    // drawNothing mode the same tree then paints without throwing.
    void unknownComponentKindThrowsWhenDrawn() {
        DrawFixture view;
        QVERIFY(view.ready);
        Scene scene;
        scene.component({}, blue, 4);
        try {
            view.paint(scene.root);
            QFAIL("no exception");
        } catch (const MessageException& e) {
            QCOMPARE(e.message, std::wstring(L"Not Inplemented."));
        }
        view.visitor.mode = CGLCompileVisitor::drawNothing;
        view.paint(scene.root);
    }

    void oneElementOfAComponentCanBeDrawnAlone() {
        DrawFixture view;
        QVERIFY(view.ready);
        Scene scene;
        scene.square(1, 1, -6, -2, -2, 2);
        CQuad* second = scene.square(2, 5, 2, -2, 6, 2);
        CComponentEntity* part = scene.component({1, 2});
        view.visitor.lighting = false;
        // Replacing OnPaint bypasses the fixture's paint: no light is set and no tree is drawn,
        // only drawComponent with the second quad. The first quad therefore stays black.
        view.box.OnPaint = [&](TGLPaintBox*) { view.visitor.drawComponent(*part, second); };
        view.box.Paint();
        QImage picture = view.box.grabFramebuffer();
        QVERIFY_COLOUR(colourAt(picture, -4, 0), black);
        QVERIFY_COLOUR(colourAt(picture, 4, 0), blueColour);
        // A picked element shows in the highlight colour, lit or not.
        second->flags |= CElement::highlighted;
        view.box.Paint();
        picture = view.box.grabFramebuffer();
        QVERIFY_COLOUR(colourAt(picture, 4, 0), red);
        QVERIFY_COLOUR(colourAt(picture, -4, 0), black);
    }

    // Every one of the eleven types expects faces at the view's middle and some pixels in
    // edges-only mode.
    void everyElementTypeDrawsItsFacesAndEdges_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("filled"); // its faces cover the middle of the view
        QTest::newRow("point") << 0 << true;
        QTest::newRow("points") << 1 << true;
        QTest::newRow("rod") << 2 << true;
        QTest::newRow("tria") << 3 << true;
        QTest::newRow("quad") << 4 << true;
        QTest::newRow("tetra") << 5 << true;
        QTest::newRow("hexa") << 6 << true;
        QTest::newRow("penta") << 7 << true;
        QTest::newRow("pyramid") << 8 << true;
        QTest::newRow("polygon") << 9 << true;
        QTest::newRow("polyhedron") << 10 << true;
    }

    void everyElementTypeDrawsItsFacesAndEdges() {
        QFETCH(int, type);
        QFETCH(bool, filled);
        DrawFixture view;
        QVERIFY(view.ready);
        Scene scene;
        // Corners of a box around the origin, the base at z = -1 and the top at z = 1.
        const double xy[4][2] = {{-4, -4}, {4, -4}, {4, 4}, {-4, 4}};
        for (unsigned i = 0; i < 8; ++i)
            scene.node(i + 1, xy[i % 4][0], xy[i % 4][1], i < 4 ? -1.0 : 1.0);
        scene.node(9, 0.05, 0.05, 0); // the middle of a pixel
        // Nodes 10 and 11 at (0.05, 4), on the top and the base, give the tria, tetra, penta and
        // pyramid an apex above the origin, so that their faces cover the middle. Node 10 is also
        // the rod's far end.
        scene.node(10, 0.05, 4, 1);
        scene.node(11, 0.05, 4, -1);
        CElementSet& set = *scene.elements;
        switch (type) {
        case 0:
            set.addPoint(1, CPoint(1, 9));
            break;
        case 1: {
            // The cloud has two slots, and the second names node 99, which does not exist.
            CPoints cloud(1);
            cloud.setCount(2);
            cloud.setNode(0, 9);
            cloud.setNode(1, 99); // missing: skipped
            set.addPoints(1, cloud);
            break;
        }
        case 2:
            set.addRod(1, CRod(1, 10, 9));
            break;
        case 3:
            set.addTria(1, CTria(1, 5, 6, 10));
            break;
        case 4:
            set.addQuad(1, CQuad(1, 5, 6, 7, 8));
            break;
        case 5:
            set.addTetra(1, CTetra(1, 1, 2, 11, 10));
            break;
        case 6:
            set.addHexa(1, CHexa(1, 1, 2, 3, 4, 5, 6, 7, 8));
            break;
        case 7:
            set.addPenta(1, CPenta(1, 1, 2, 11, 5, 6, 10));
            break;
        case 8: {
            // A pyramid over base nodes 1 to 4, with node 10 as its apex.
            CPyram pyramid;
            const unsigned ids[5] = {1, 2, 3, 4, 10};
            std::copy_n(ids, 5, pyramid.nodes);
            set.addPyram(1, pyramid);
            break;
        }
        case 9: {
            unsigned ids[5] = {5, 99, 6, 7, 8}; // a missing node is left out
            CPolygon polygon;
            polygon.set(5, ids);
            set.addPolygon(1, polygon, 5);
            break;
        }
        case 10:
            addBoxOfFaces(set, 1);
            break;
        }
        scene.component({1});
        view.visitor.lighting = false;
        view.visitor.mode = CGLCompileVisitor::drawFaces;
        // Node 9 at (0.05, 0.05) falls on pixel (100, 99), so the single point and the rod also
        // reach the sampled pixel.
        const QImage faces = view.paint(scene.root);
        QCOMPARE(same(colourAt(faces, 0, 0), blueColour), filled);
        const int faceCount = countColoured(faces, blueColour);
        view.visitor.mode = CGLCompileVisitor::drawEdges;
        const QImage edges = view.paint(scene.root);
        const int edgeCount = countColoured(edges, blueColour);
        QCOMPARE(edgeCount > 0, filled);
        if (type >= 3) { // elements with faces show them hollow as edges
            // (0.5, 0.5) lies inside the outline, away from every edge, so edges-only mode leaves
            // it black and colours fewer pixels than the faces did.
            QVERIFY_COLOUR(colourAt(edges, 0.5, 0.5), black);
            QVERIFY(edgeCount < faceCount);
        }
    }

    // Lit, each face takes the light by its own normal: the top facing the viewer shows the
    // material's colour, as the hexahedron of the same nodes does, in every mode.
    void aPolyhedronIsDrawnByItsFacesAsTheHexahedronOfThem() {
        // Both scenes share the same node coordinates. In each mode the polyhedron's picture must
        // match the hexahedron's pixel for pixel.
        DrawFixture view;
        QVERIFY(view.ready);
        Scene hexahedron;
        Scene polyhedron;
        const double xy[4][2] = {{-4, -4}, {4, -4}, {4, 4}, {-4, 4}};
        for (Scene* scene : {&hexahedron, &polyhedron}) {
            for (unsigned i = 0; i < 8; ++i)
                scene->node(i + 1, xy[i % 4][0], xy[i % 4][1], i < 4 ? -1.0 : 1.0);
        }
        hexahedron.elements->addHexa(1, CHexa(1, 1, 2, 3, 4, 5, 6, 7, 8));
        hexahedron.component({1});
        addBoxOfFaces(*polyhedron.elements, 1);
        polyhedron.component({1});
        for (int mode : {CGLCompileVisitor::drawFaces, CGLCompileVisitor::drawEdges,
                         CGLCompileVisitor::drawFacesAndEdges}) {
            view.visitor.mode = mode;
            const QImage faces = view.paint(polyhedron.root);
            QVERIFY_SAME_PICTURE(faces, view.paint(hexahedron.root));
            if (mode == CGLCompileVisitor::drawFaces)
                QVERIFY_COLOUR(colourAt(faces, 0.5, 0.5), blueColour);
        }
    }

    void elementsOfMixedKindsInOneComponentAllShow() {
        DrawFixture view;
        QVERIFY(view.ready);
        Scene scene;
        scene.square(1, 1, -8, 4, -4, 8);
        // The rod runs up x = -8.55, left of quad 1, which spans -8 to -4, and it is sampled at
        // (-8.55, -6).
        scene.node(5, -8.55, -8);
        scene.node(6, -8.55, -4);
        scene.elements->addRod(2, CRod(2, 5, 6));
        scene.node(7, 0.05, 6.05);
        scene.elements->addPoint(3, CPoint(3, 7));
        scene.square(4, 8, 4, 4, 8, 8);
        scene.node(12, -6, -6);
        scene.elements->addPoint(5, CPoint(5, 12));
        scene.node(13, 4, -8);
        scene.node(14, 8, -8);
        scene.node(15, 6, -4);
        scene.elements->addTria(6, CTria(6, 13, 14, 15));
        scene.square(7, 16, -2, -8, 2, -4);
        scene.component({1, 2, 3, 4, 5, 6, 7});
        view.visitor.lighting = false;
        // The sample points are the middles of quad 1, point element 3, quad 4, point element 5,
        // triangle 6 and quad 7. Entries 1 and 3 are points, which show in both modes; the rest
        // show blue only where their faces are drawn.
        const QPointF inside[] = {{-6, 6}, {0.05, 6.05}, {6, 6}, {-6, -6}, {6, -6}, {0, -6}};
        for (int mode : {CGLCompileVisitor::drawFaces, CGLCompileVisitor::drawEdges}) {
            view.visitor.mode = mode;
            const QImage picture = view.paint(scene.root);
            const bool faces = mode == CGLCompileVisitor::drawFaces;
            for (const QPointF& p : inside) {
                const bool point = p == inside[1] || p == inside[3];
                QCOMPARE(same(colourAt(picture, p.x(), p.y()), blueColour), faces || point);
            }
            QVERIFY_COLOUR(colourAt(picture, -8.55, -6), blueColour); // the rod
            // (6, 7.95) lies on the top edge of quad 4 at y = 8, so it shows in both modes.
            QVERIFY_COLOUR(colourAt(picture, 6, 7.95), blueColour);   // an edge of a quad
        }
    }

    void missingNodesAndDegenerateFacesDrawNothing() {
        DrawFixture view;
        QVERIFY(view.ready);
        Scene scene;
        scene.node(1, -4, -4);
        scene.node(2, 4, -4);
        scene.node(3, 0, 4);
        // The tetrahedron's fourth node, 99, is missing, so none of it draws in the default
        // faces-and-edges mode.
        scene.elements->addTetra(1, CTetra(1, 1, 2, 3, 99));
        scene.component({1});
        QCOMPARE(countColoured(view.paint(scene.root), black), 200 * 200); // faces and edges
        // Faces whose every candidate normal is zero; their edges would still show.
        scene.node(4, -4, 0);
        scene.node(5, 0, 0);
        scene.node(6, 4, 0);
        // Quad 2 names node 4 twice, and the tria's three nodes lie on y = 0; no three distinct
        // nodes of either span a plane.
        scene.elements->addQuad(2, CQuad(2, 4, 5, 6, 4));
        scene.elements->addTria(3, CTria(3, 4, 5, 6));
        scene.component({2, 3});
        // Only faces are drawn here, since their edges would show.
        view.visitor.mode = CGLCompileVisitor::drawFaces;
        QCOMPARE(countColoured(view.paint(scene.root), black), 200 * 200);
    }

    // A face whose first three nodes lie on one line takes its normal from the first three that
    // span its plane: a quad, a pentagon, and a polygon that names its first node twice. Lit by
    // the normal left set before them, they would go black; so sent, kept and drawn alone as a
    // pick's answer.
    void faceWithCollinearStartTakesItsNormalFromTheLaterNodes() {
        DrawFixture view;
        QVERIFY(view.ready);
        Scene scene;
        // Nodes 1 to 3 lie on y = -4 under the quad's apex, node 4. Nodes 5 to 7 start the
        // pentagon on one line. Node 10 is named twice at the start of the last polygon.
        const double corners[][2] = {{-9, -4}, {-7, -4}, {-5, -4}, {-7, 4}, {-3, -4},
                                     {-1, -4}, {1, -4},  {1, 4},   {-3, 4}, {3, -4},
                                     {9, -4},  {9, 4},   {3, 4}};
        for (unsigned i = 0; i < 13; ++i)
            scene.node(i + 1, corners[i][0], corners[i][1]);
        scene.elements->addQuad(1, CQuad(1, 1, 2, 3, 4));
        unsigned pentagon[5] = {5, 6, 7, 8, 9};
        unsigned twice[5] = {10, 10, 11, 12, 13};
        for (unsigned* ids : {pentagon, twice}) {
            CPolygon polygon;
            polygon.set(5, ids);
            scene.elements->addPolygon(ids == pentagon ? 2 : 3, polygon, 5);
        }
        CComponentEntity* part = scene.component({2, 3, 1});
        const double inside[3][2] = {{-7, -2}, {-1, 0}, {6, 0}};
        view.visitor.mode = CGLCompileVisitor::drawFaces;
        view.beforeDraw = [] { glNormal3f(1.0F, 0.0F, 0.0F); }; // lit black unless replaced
        // Each pass paints twice and checks the second picture, so with recording on, that picture
        // comes after a paint made with recording already on.
        for (bool kept : {false, true}) {
            view.visitor.setRecording(kept);
            view.paint(scene.root);
            const QImage picture = view.paint(scene.root);
            for (const auto& [x, y] : inside)
                QVERIFY_COLOUR(colourAt(picture, x, y), blueColour);
        }
        // Each element is then drawn alone and highlighted, after the wrong normal has been set
        // again, and its inside point must show red.
        for (unsigned id = 1; id <= 3; ++id) {
            CElement* element = scene.elements->find(id);
            element->flags |= CElement::highlighted;
            // The lambda refers to element by reference; Paint runs it within the same iteration,
            // before element changes.
            view.box.OnPaint = [&](TGLPaintBox*) {
                lightFrom(0.0F, 0.0F, 1.0F);
                glNormal3f(1.0F, 0.0F, 0.0F);
                view.visitor.drawComponent(*part, element);
            };
            view.box.Paint();
            QVERIFY_COLOUR(
                colourAt(view.box.grabFramebuffer(), inside[id - 1][0], inside[id - 1][1]), red);
        }
    }

    void nodeComponentsDrawTheirShownNodesAsPoints() {
        DrawFixture view;
        QVERIFY(view.ready);
        Scene scene;
        scene.node(1, -5, 0);
        scene.node(2, 0, 0);
        scene.node(3, 5, 0);
        // Node 2 is hidden and node 3 is marked. Marked nodes show red, hidden ones show nothing,
        // and id 99 names no node, so it adds no pixels.
        scene.nodes->find(2)->flags &= ~CNode::shown;
        scene.nodes->find(3)->flags |= CNode::mark;
        scene.component({1, 2, 3, 99}, blue, 0);
        view.visitor.lighting = false;
        view.visitor.mode = CGLCompileVisitor::drawEdges;
        const QImage picture = view.paint(scene.root);
        QVERIFY_COLOUR(colourAt(picture, -5, 0), blueColour);
        QVERIFY_COLOUR(colourAt(picture, 0, 0), black);
        QVERIFY_COLOUR(colourAt(picture, 5, 0), red);
        // Points at the init's size of 10: 10 x 10 pixels each.
        QCOMPARE(countColoured(picture, blueColour), 100);
    }

    void rodLeavesThePointSizeAtOneAndPointElementsSetItToTen() {
        DrawFixture view;
        QVERIFY(view.ready);
        Scene scene;
        scene.node(1, -5, 0);
        scene.node(2, 5, 0);
        scene.elements->addRod(1, CRod(1, 1, 2));
        scene.elements->addPoint(2, CPoint(2, 1));
        scene.component({1});
        CComponentEntity* points = scene.component({2});
        GLfloat size = 0.0F;
        // The callback reads the GL point size that the paint leaves behind.
        view.box.OnPaintB = [&](TGLPaintBox*) { glGetFloatv(GL_POINT_SIZE, &size); };
        // With only the rod drawn the size stays 1; once the point element is drawn, the size left
        // behind is 10.
        points->setVisible(false);
        view.paint(scene.root);
        QCOMPARE(size, 1.0F);
        points->setVisible(true);
        view.paint(scene.root);
        QCOMPARE(size, 10.0F);
    }

    void cullModeHidesTheChosenSide() {
        DrawFixture view;
        QVERIFY(view.ready);
        Scene scene;
        scene.square(1, 1, -6, -2, -2, 2); // faces the viewer
        scene.node(5, 2, -2);
        scene.node(6, 6, -2);
        scene.node(7, 6, 2);
        scene.node(8, 2, 2);
        scene.elements->addQuad(2, CQuad(2, 5, 8, 7, 6)); // faces away
        scene.component({1, 2});
        view.visitor.lighting = false;
        view.visitor.mode = CGLCompileVisitor::drawFaces;
        // Cull modes 0 and 3 show both quads, 1 hides the one that faces the viewer, and 2 hides
        // the one that faces away.
        const struct {
            int type;
            bool front;
            bool back;
        } cases[] = {{0, true, true}, {1, false, true}, {2, true, false}, {3, true, true}};
        for (const auto& c : cases) {
            // setCullMode is called outside a paint, so the context is made current first.
            view.box.makeCurrent();
            view.visitor.drawAgent.setCullMode(static_cast<CullMode>(c.type));
            const QImage picture = view.paint(scene.root);
            QCOMPARE(same(colourAt(picture, -4, 0), blueColour), c.front);
            QCOMPARE(same(colourAt(picture, 4, 0), blueColour), c.back);
        }
    }

    void vectorArrowsAreDrawnWithWideLines() {
        DrawFixture view;
        QVERIFY(view.ready);
        Scene scene;
        scene.node(1, -5, 0.02);
        scene.node(2, 5, 0.02);
        scene.elements->addRod(1, CRod(1, 1, 2));
        // Two rods share the same nodes. Rod 1 sits under the vector group; rod 2 is shown later
        // by a plain component.
        scene.elements->addRod(2, CRod(2, 1, 2));
        auto* vectors = new TestVectors(L"Vector");
        scene.root.addChild(own(vectors));
        scene.component({1}, blue, 1, vectors);
        view.visitor.mode = CGLCompileVisitor::drawEdges;
        GLfloat width = 0.0F;
        view.box.OnPaintB = [&](TGLPaintBox*) { glGetFloatv(GL_LINE_WIDTH, &width); };
        // thickness counts the blue rows in the column of x = 0, which is how many pixels tall the
        // horizontal line is drawn.
        const auto thickness = [](const QImage& picture) {
            int rows = 0;
            for (int y = 0; y < picture.height(); ++y)
                rows += same(picture.pixelColor(at(0, 0).x(), y), blueColour) ? 1 : 0;
            return rows;
        };
        const int wide = thickness(view.paint(scene.root));
        // After the paint the GL line width is back at 1, so the wide lines do not leak into later
        // drawing.
        QCOMPARE(width, 1.0F);
        vectors->visible = false; // a vector group keeps its flag through setVisible
        scene.component({2});
        // Now only the plain component draws the line, and the arrow group's line must have been
        // thicker.
        const int narrow = thickness(view.paint(scene.root));
        QVERIFY2(narrow > 0 && wide > narrow, qPrintable(QString("%1 %2").arg(wide).arg(narrow)));
    }

    void pixelBlockIsBlendedAtTheFirstRasterPosition() {
        DrawFixture view;
        QVERIFY(view.ready);
        Scene scene;
        scene.square(1, 1, -10, -10, 10, 10);
        scene.component({1});
        view.visitor.mode = CGLCompileVisitor::drawFaces;
        view.visitor.lighting = false;
        // Two rows of four: the bottom one green and opaque, the top one see-through.
        std::vector<unsigned char> block;
        for (int i = 0; i < 8; ++i) {
            const bool cover = i < 4;
            block.insert(block.end(), {0, 255, 0, static_cast<unsigned char>(cover ? 0 : 255)});
        }
        double place[3] = {-5.0, -5.0, 0.0};
        GLboolean lighting = GL_FALSE, depth = GL_FALSE, blend = GL_TRUE;
        view.box.OnPaintB = [&](TGLPaintBox* box) {
            box->enterPaint();
            view.visitor.drawAgent.drawPixels(4, 2, place[0], place[1], place[2], block.data());
            view.visitor.drawAgent.drawPixels(4, 2, 0.0, 0.0, 0.0, nullptr);
            box->exitPaint();
            // After the blits the GL state must have lighting and the depth test on and blending
            // off.
            lighting = glIsEnabled(GL_LIGHTING);
            depth = glIsEnabled(GL_DEPTH_TEST);
            blend = glIsEnabled(GL_BLEND);
        };
        QImage picture = view.paint(scene.root);
        QVERIFY(lighting && depth && !blend);
        // The block's bottom row starts at the raster position of (-5, -5) and reaches 3 pixels to
        // its right. The pixel just above, in the see-through row, shows the blue plate.
        QVERIFY_COLOUR(picture.pixelColor(at(-5, -5)), QColor(0, 255, 0));
        QVERIFY_COLOUR(picture.pixelColor(at(-5, -5) + QPoint(3, 0)), QColor(0, 255, 0));
        QVERIFY_COLOUR(picture.pixelColor(at(-5, -5) + QPoint(0, -1)), blueColour);
        // Later blits keep the first position until it is asked for again.
        place[0] = 5.0;
        // The place moves to (5, -5), but the block stays at (-5, -5) and (5, -5) stays blue.
        picture = view.paint(scene.root);
        QVERIFY_COLOUR(picture.pixelColor(at(-5, -5)), QColor(0, 255, 0));
        QVERIFY_COLOUR(picture.pixelColor(at(5, -5)), blueColour);
        // setRasterPending makes the next blit take its position again, so the block moves to (5,
        // -5).
        view.visitor.drawAgent.setRasterPending();
        picture = view.paint(scene.root);
        QVERIFY_COLOUR(picture.pixelColor(at(-5, -5)), blueColour);
        QVERIFY_COLOUR(picture.pixelColor(at(5, -5)), QColor(0, 255, 0));
        // A corner a hair in front of the near plane and beside the window's edge, where
        // rounding puts the overlay's corner for some models, still places the block.
        view.visitor.drawAgent.setRasterPending();
        view.box.OnPaintB = [&](TGLPaintBox* box) {
            box->enterPaint();
            double m[16];
            double p[16];
            GLint v[4];
            glGetDoublev(GL_MODELVIEW_MATRIX, m);
            glGetDoublev(GL_PROJECTION_MATRIX, p);
            glGetIntegerv(GL_VIEWPORT, v);
            // The window point (-0.001, -0.001) at depth -1e-6 lies just outside the lower-left
            // corner and in front of the near plane. The block must still land on the grabbed
            // picture's bottom row 199, columns 0 to 3.
            gluUnProject(-0.001, -0.001, -1e-6, m, p, v, &place[0], &place[1], &place[2]);
            view.visitor.drawAgent.drawPixels(4, 2, place[0], place[1], place[2], block.data());
            box->exitPaint();
        };
        picture = view.paint(scene.root);
        QVERIFY_COLOUR(picture.pixelColor(0, 199), QColor(0, 255, 0));
        QVERIFY_COLOUR(picture.pixelColor(3, 199), QColor(0, 255, 0));
    }

    // Squares 1 and 2 overlap around the origin, 2 nearer the viewer; 3 and 4 lie in one plane
    // around (6, 6); 5 is a triangle one of whose nodes is missing.
    void pickFindsTheNearestElementUnderThePoint() {
        DrawFixture view;
        QVERIFY(view.ready);
        Scene scene;
        scene.square(1, 1, -4, -4, 4, 4);
        scene.square(2, 5, -2, -2, 2, 2);
        // Square 2's nodes 5 to 8 are lifted to z = 0.5, nearer to the viewer, who looks down -z.
        for (unsigned n = 5; n <= 8; ++n)
            scene.nodes->find(n)->z = 0.5;
        scene.square(3, 9, 5, 5, 7, 7);
        // Squares 3 and 4 use identical coordinates on separate nodes, so their depths are equal.
        scene.square(4, 13, 5, 5, 7, 7);
        scene.node(17, -8, -8);
        scene.node(18, -6, -8);
        scene.elements->addTria(5, CTria(5, 17, 18, 99));
        scene.component({1, 2, 3, 4, 5});
        view.paint(scene.root);
        view.box.makeCurrent();
        // pick maps a model point to its pixel, builds a capture there and runs the pickup visitor
        // over the whole tree with the box's view state. It returns the nearest element's id, or 0
        // when nothing is hit.
        const auto pick = [&](double x, double y) -> unsigned {
            const QPoint p = at(x, y);
            CCapturePoint capture(p.x(), p.y());
            CProjectOctTreePickupVisitor visitor(&capture, view.box.viewState());
            scene.root.accept(visitor);
            const CElement* element = visitor.pickNearest();
            return element != nullptr ? element->id : 0;
        };
        // The model-view stack depth is read before the picks and compared after them: picking
        // must leave the stack as it found it.
        GLint depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        QCOMPARE(pick(0.05, 0.05), 2u);
        // (3.05, 3.05) lies inside square 1 but outside square 2.
        QCOMPARE(pick(3.05, 3.05), 1u);
        QCOMPARE(pick(6.05, 6.05), 3u); // equal depths: the first met
        QCOMPARE(pick(-7.5, -7.9), 0u); // a two-point silhouette has no area
        // (9.5, -9.5) is beyond every element.
        QCOMPARE(pick(9.5, -9.5), 0u);
        QVERIFY(scene.elements->octTree() != nullptr); // built on the first pick and kept
        scene.root.setVisible(false);
        // With the root hidden, nothing is picked, even at the point that found square 2.
        QCOMPARE(pick(0.05, 0.05), 0u);
        GLint after = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
        QCOMPARE(after, depth);
    }

    // The overlay canvas over a blue plate that fills the view: its white corner covers the
    // picture, its black stays transparent.
    void overlayIsOpaqueWhereDrawnAndTransparentWhereBlack() {
        DrawFixture view;
        QVERIFY(view.ready);
        Scene scene;
        scene.square(1, 1, -10, -10, 10, 10);
        scene.component({1});
        view.visitor.lighting = false;
        view.visitor.mode = CGLCompileVisitor::drawFaces;
        CDisplayInterfaceBC canvas;
        canvas.setSize(200, 200);
        canvas.clear();
        canvas.setBrushColor(0xFFFFFF);
        // A 10 x 10 white rectangle in the canvas's top-left corner covers picture pixels (0, 0)
        // to (9, 9). (10, 10) lies just outside it, and (5, 195), near the bottom-left, shows that
        // the overlay is not flipped.
        canvas.fillRect({0, 0, 10, 10});
        canvas.toRGBA();
        // afterDraw runs after the tree is drawn, so the overlay is blitted over the plate.
        view.afterDraw = [&] { canvas.blit(200, 200); };
        const QImage picture = view.paint(scene.root);
        QVERIFY_COLOUR(picture.pixelColor(0, 0), QColor(255, 255, 255));
        QVERIFY_COLOUR(picture.pixelColor(9, 9), QColor(255, 255, 255));
        QVERIFY_COLOUR(picture.pixelColor(10, 10), blueColour);
        QVERIFY_COLOUR(picture.pixelColor(100, 100), blueColour);
        QVERIFY_COLOUR(picture.pixelColor(5, 195), blueColour);
    }
};

namespace {
const RegisterGuiTest<GLDrawTest> registration;
}

#include "GLDrawTest.moc"
