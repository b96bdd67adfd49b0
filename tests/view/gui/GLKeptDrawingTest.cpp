#include "model/tree/CComponentEntity.h"
#include "model/values/CAutoFloatValueSet.h"
#include "model/values/CRuler.h"
#include "model/visitors/CResizeModelVisitor.h"
#include "support/gui/GuiTest.h"
#include "view/CContour.h"
#include "view/CContourFactory.h"
#include "view/gui/GLDrawFixture.h"

#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Every kind of thing the tree draws, in one model: a lit part of every element type with a
// highlighted and a hidden element, a node part with a highlighted node, vector arrows and a
// smooth contour over a bent plate whose colours run across its quads.
struct MixedScene : Scene {
    CComponentEntity* plate = nullptr;
    CAutoFloatValueSet* values = nullptr;
    CRuler ruler{L"x", L"", CValueSet::perNode};
    CContour* contour = nullptr;

    MixedScene() {
        elementsOfEveryType();
        scene();
    }

    void elementsOfEveryType() {
        square(1, 1, -9, 5, -6, 8);
        square(2, 5, -5, 5, -2, 8)->flags |= CElement::highlighted;
        square(3, 9, -1, 5, 2, 8)->flags &= ~CElement::shown;
        node(13, 3, 5);
        node(14, 6, 5, 1);
        node(15, 4, 8, -1);
        elements->addTria(4, CTria(4, 13, 14, 15));
        const double xy[4][2] = {{-9, -9}, {-6, -9}, {-6, -6}, {-9, -6}};
        for (unsigned i = 0; i < 8; ++i)
            node(20 + i, xy[i % 4][0] + (i < 4 ? 0.0 : 0.5), xy[i % 4][1], i < 4 ? -1.0 : 1.0);
        elements->addHexa(5, CHexa(5, 20, 21, 22, 23, 24, 25, 26, 27));
        elements->addTetra(6, CTetra(6, 20, 21, 22, 26));
        elements->addPenta(7, CPenta(7, 20, 21, 23, 24, 25, 27));
        unsigned ids[5] = {13, 14, 99, 15, 1};
        CPolygon polygon;
        polygon.set(5, ids);
        elements->addPolygon(8, polygon, 5);
        node(30, 7, 6);
        node(31, 9, 9);
        elements->addRod(9, CRod(9, 30, 31));
        elements->addPoint(10, CPoint(10, 30));
        CPoints cloud(11);
        cloud.setCount(2);
        cloud.setNode(0, 31);
        cloud.setNode(1, 1);
        elements->addPoints(11, cloud);
    }

    void scene() {
        component({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
        nodes->find(31)->flags |= CNode::mark;
        component({30, 31, 13}, makeColorRef(0, 200, 0), 0);
        auto* vectors = new TestVectors(L"Vector");
        root.addChild(own(vectors));
        node(32, -9, 0);
        node(33, -5, 2);
        elements->addRod(12, CRod(12, 32, 33));
        component({12}, makeColorRef(200, 200, 0), 1, vectors);
        values = valueSet(L"x");
        for (unsigned i = 0; i < 3; ++i) {
            const double x0 = -3.0 + 3.0 * i;
            square(20 + i, 40 + 4 * i, x0, -8, x0 + 3, -2);
            nodes->find(40 + 4 * i + 2)->z = 0.5 * i; // bent: the colours follow the diagonals
            for (unsigned k = 0; k < 4; ++k)
                values->setValue(40 + 4 * i + k, nodes->find(40 + 4 * i + k)->x * (k % 2 + 1));
        }
        auto* parts = new CBranchGroup(L"Component");
        root.addChild(own(parts));
        plate = component({20, 21, 22}, blue, 1, parts);
        plate->setVisible(false);
        contour = root.addChild(CContourFactory::create(nullptr, L"", {plate}, &ruler, false));
    }
};

// The pixels that the edges of the scene cover, drawn on their own and sent.
int edgePixels(DrawFixture& view, CEntityGroup& root) {
    const int mode = view.visitor.mode;
    view.visitor.mode = CGLCompileVisitor::drawEdges;
    view.visitor.setRecording(false);
    const QImage edges = view.paint(root);
    view.visitor.setRecording(true);
    view.visitor.mode = mode;
    return edges.width() * edges.height() - countColoured(edges, black);
}

// The kept picture against the sent one: faces pixel for pixel. An edge that elements share is
// kept once, as the segment met first, while sending draws it once for each element; the
// segments that run the other way light the pixels at their ends differently, so with edges
// only pixels within a pixel of a node may differ, at most one in 200 of the edge pixels.
// Empty when the pictures agree so, else what differs.
QString keptDiffers(const QImage& kept, const QImage& sent, int mode, CNodeSet& nodes,
                    int edgePixels) {
    if (mode == CGLCompileVisitor::drawFaces)
        return kept == sent ? QString()
                            : QString("%1 pixels differ").arg(countDiffering(kept, sent));
    std::vector<QPoint> ends;
    nodes.forEachNode([&](unsigned, CNode* n) { ends.push_back(at(n->x, n->y)); });
    int differing = 0;
    for (int y = 0; y < kept.height(); ++y)
        for (int x = 0; x < kept.width(); ++x) {
            if (kept.pixel(x, y) == sent.pixel(x, y))
                continue;
            ++differing;
            const bool atEnd = std::any_of(ends.begin(), ends.end(), [&](const QPoint& e) {
                return std::abs(e.x() - x) <= 1 && std::abs(e.y() - y) <= 1;
            });
            if (!atEnd)
                return QString("pixel (%1, %2) differs away from the nodes").arg(x).arg(y);
        }
    if (200 * differing > edgePixels)
        return QString("%1 of %2 edge pixels differ").arg(differing).arg(edgePixels);
    return {};
}

#define QVERIFY_KEPT_PICTURE(kept, sent, mode, nodes, edgePixels)                                  \
    do {                                                                                           \
        const QString difference = keptDiffers(kept, sent, mode, nodes, edgePixels);               \
        QVERIFY2(difference.isEmpty(), qPrintable(difference));                                    \
    } while (false)

} // namespace

// The drawing a component keeps and replays gives the picture that sending it gives.
class GLKeptDrawingTest : public QObject {
    Q_OBJECT
private slots:
    // Recorded drawing replays what sending every vertex draws, in every mode, lit or not.
    void recordedDrawingGivesTheSentPicture() {
        DrawFixture view;
        QVERIFY(view.ready);
        MixedScene scene;
        view.light[0] = 0.6F;
        view.light[1] = 0.3F;
        const int edges = edgePixels(view, scene.root);
        for (bool lighting : {true, false}) {
            view.visitor.lighting = lighting;
            for (int mode : {CGLCompileVisitor::drawEdges, CGLCompileVisitor::drawFaces,
                             CGLCompileVisitor::drawFacesAndEdges}) {
                view.visitor.mode = mode;
                view.visitor.setRecording(false);
                const QImage sent = view.paint(scene.root);
                view.visitor.setRecording(true);
                CGLDrawCache& cache = view.visitor.recorded();
                cache.setBytesPerElement(CGLDrawCache::unlimited);
                view.paint(scene.root);
                const unsigned before = cache.recordings();
                const QImage recorded = view.paint(scene.root);
                QVERIFY(cache.recordings() > before);
                QCOMPARE(cache.replayed(), cache.size());
                QVERIFY_KEPT_PICTURE(recorded, sent, mode, *scene.nodes, edges);
                QVERIFY_KEPT_PICTURE(view.paint(scene.root), sent, mode, *scene.nodes, edges);
            }
        }
    }

    // A bent grid of 90,000 quads holds more vertices than 16-bit indices reach, so its faces
    // are kept in several batches; triangles from its first row to its last put edges joining
    // vertices too far apart for 16 bits into the run of the grid's edges, which then falls
    // back to 32-bit indices.
    void largeDrawingGivesTheSentPicture() {
        DrawFixture view;
        QVERIFY(view.ready);
        Scene scene;
        const unsigned n = 300;
        const unsigned row = n + 1;
        for (unsigned j = 0; j <= n; ++j)
            for (unsigned i = 0; i <= n; ++i)
                scene.node(1 + i + j * row, -9.0 + 18.0 * i / n, -9.0 + 18.0 * j / n,
                           std::sin(0.05 * i) * std::cos(0.07 * j));
        std::vector<unsigned> ids;
        for (unsigned j = 0; j < n; ++j)
            for (unsigned i = 0; i < n; ++i) {
                const unsigned id = 1 + i + j * n;
                const unsigned a = 1 + i + j * row;
                scene.elements->addQuad(id, CQuad(id, a, a + 1, a + 1 + row, a + row));
                ids.push_back(id);
            }
        for (unsigned i = 0; i < n; i += 7) {
            const unsigned id = n * n + 1 + i;
            scene.elements->addTria(id, CTria(id, 1 + i, 2 + i, 1 + i + n * row));
            ids.push_back(id);
        }
        scene.component(ids);
        view.light[0] = 0.5F;
        CGLDrawCache& cache = view.visitor.recorded();
        // The bent grid shares no normals, so its faces pass the memory budget.
        cache.setBytesPerElement(CGLDrawCache::unlimited);
        const int edges = edgePixels(view, scene.root);
        for (int mode : {CGLCompileVisitor::drawEdges, CGLCompileVisitor::drawFaces,
                         CGLCompileVisitor::drawFacesAndEdges}) {
            view.visitor.mode = mode;
            const QImage sent = view.paint(scene.root);
            QVERIFY_KEPT_PICTURE(view.paint(scene.root), sent, mode, *scene.nodes, edges);
            QCOMPARE(cache.replayed(), std::size_t(1));
            QVERIFY_KEPT_PICTURE(view.paint(scene.root), sent, mode, *scene.nodes, edges);
        }
    }

    // Four quads in a row sharing their sides, the second highlighted and the third hidden: an
    // edge shared with the highlighted quad shows the highlight, the hidden quad's own edges stay
    // hidden and the side it shares with a shown quad shows in that quad's colour, in the paint
    // that sends, the one that records and the one that replays.
    void sharedEdgesKeepHighlightAndHiddenElements() {
        DrawFixture view;
        QVERIFY(view.ready);
        Scene scene;
        // Sides through the middles of pixels.
        const double xs[5] = {-7.95, -3.95, 0.05, 4.05, 8.05};
        for (unsigned i = 0; i < 5; ++i) {
            scene.node(1 + i, xs[i], -1.95);
            scene.node(6 + i, xs[i], 2.05);
        }
        for (unsigned i = 0; i < 4; ++i)
            scene.elements->addQuad(1 + i, CQuad(1 + i, 1 + i, 2 + i, 7 + i, 6 + i));
        scene.elements->find(2)->flags |= CElement::highlighted;
        scene.elements->find(3)->flags &= ~CElement::shown;
        scene.component({1, 2, 3, 4});
        view.visitor.edgeColor = 0xFFFFFF;
        view.visitor.recorded().setBytesPerElement(CGLDrawCache::unlimited);
        const QColor white(255, 255, 255);
        for (int mode : {CGLCompileVisitor::drawEdges, CGLCompileVisitor::drawFacesAndEdges}) {
            view.visitor.mode = mode;
            const QColor edge = mode == CGLCompileVisitor::drawEdges ? blueColour : white;
            const QColor inside = mode == CGLCompileVisitor::drawEdges ? black : blueColour;
            const unsigned before = view.visitor.recorded().recordings();
            for (int paint = 0; paint < 3; ++paint) {
                const QImage picture = view.paint(scene.root);
                QVERIFY_COLOUR(colourAt(picture, -7.95, 0.05), edge);
                QVERIFY_COLOUR(colourAt(picture, -3.95, 0.05), red); // shared with the highlight
                QVERIFY_COLOUR(colourAt(picture, -1.95, 2.05), red);
                QVERIFY_COLOUR(colourAt(picture, 0.05, 0.05), red);   // the hidden quad's too
                QVERIFY_COLOUR(colourAt(picture, 2.05, 2.05), black); // the hidden quad's own
                QVERIFY_COLOUR(colourAt(picture, 2.05, -1.95), black);
                QVERIFY_COLOUR(colourAt(picture, 4.05, 0.05), edge); // shared with a shown quad
                QVERIFY_COLOUR(colourAt(picture, 6.05, 0.05), inside);
                QVERIFY_COLOUR(colourAt(picture, 8.05, 0.05), edge);
            }
            QCOMPARE(view.visitor.recorded().recordings(), before + 1);
            QCOMPARE(view.visitor.recorded().replayed(), std::size_t(1));
        }
    }

    // Each change is drawn in the next paint; only the parts it touched are recorded again.
    void changesRedrawWhatTheyTouch() {
        DrawFixture view;
        QVERIFY(view.ready);
        MixedScene scene;
        scene.square(50, 60, 6, -1, 9, 2);
        CComponentEntity* part = scene.component({50}, blue);
        view.visitor.mode = CGLCompileVisitor::drawFaces;
        view.visitor.lighting = false;
        const CGLDrawCache& cache = view.visitor.recorded();
        const auto recordingsFor = [&](const std::function<void()>& change) {
            const unsigned before = cache.recordings();
            change();
            const QImage changed = view.paint(scene.root);
            QTest::qVerify(view.paint(scene.root) == changed, "replayed == changed",
                           "the replay differs from the paint that recorded", __FILE__, __LINE__);
            return cache.recordings() - before;
        };
        view.paint(scene.root);
        view.paint(scene.root);
        QImage picture;
        QCOMPARE(cache.size(), std::size_t(5)); // two parts, the nodes, the arrows, the contour
        QCOMPARE(recordingsFor([] {}), 0U);

        part->setVisible(false);
        QCOMPARE(recordingsFor([] {}), 0U);
        QCOMPARE(cache.size(), std::size_t(4)); // a hidden part holds nothing
        QVERIFY_COLOUR(colourAt(view.paint(scene.root), 7.5, 0.5), black);
        part->setVisible(true);
        QCOMPARE(recordingsFor([] {}), 1U);

        QCOMPARE(recordingsFor([&] { part->setColor(makeColorRef(0, 255, 0)); }), 1U);
        QVERIFY_COLOUR(colourAt(view.paint(scene.root), 7.5, 0.5), QColor(0, 255, 0));

        // Flags edited in place, and the set touched: every part over the set is redrawn.
        CElement* first = scene.elements->find(1);
        QCOMPARE(recordingsFor([&] {
                     first->flags |= CElement::highlighted;
                     scene.elements->edits.touch();
                 }),
                 5U);
        QVERIFY_COLOUR(colourAt(view.paint(scene.root), -7.5, 6.5), red);

        // Nodes moved: every part over the node set.
        picture = view.paint(scene.root);
        QCOMPARE(recordingsFor([&] {
                     CResizeModelVisitor resize(0.5, 1.0, 1.0);
                     scene.root.accept(resize);
                 }),
                 5U);
        QVERIFY_COLOUR(colourAt(view.paint(scene.root), 4.0, 0.5), QColor(0, 255, 0));

        // A new value and the contour made again: the new contour part only.
        picture = view.paint(scene.root);
        QCOMPARE(recordingsFor([&] {
                     scene.values->setValue(40, 50.0);
                     scene.contour->update(&scene.ruler);
                 }),
                 1U);
        QVERIFY(countDiffering(view.paint(scene.root), picture) > 0);

        // Edges as well: everything again, the contour too, whose faces now go under the edges.
        picture = view.paint(scene.root);
        QCOMPARE(recordingsFor([&] { view.visitor.mode = CGLCompileVisitor::drawFacesAndEdges; }),
                 5U);
        QVERIFY(countDiffering(view.paint(scene.root), picture) > 0);
    }
};

namespace {
const RegisterGuiTest<GLKeptDrawingTest> registration;
}

#include "GLKeptDrawingTest.moc"
