#include "model/tree/CComponentEntity.h"
#include "model/values/CAutoFloatValueSet.h"
#include "model/values/CRuler.h"
#include "model/values/CValueSetCollection.h"
#include "support/gui/GuiTest.h"
#include "view/CContour.h"
#include "view/CContourFactory.h"
#include "view/gui/GLDrawFixture.h"

#include <QTest>
#include <memory>

class ContourDrawTest : public QObject {
    Q_OBJECT
private slots:
    // A plate from x = -8 to 8 in four quads with the value x at every node, lit from the
    // viewer: the lowest band is blue, the highest red, the smooth one blends between.
    void contoursOfARampRunFromBlueToRed_data() {
        QTest::addColumn<bool>("banded");
        QTest::newRow("banded") << true;
        QTest::newRow("smooth") << false;
    }

    void contoursOfARampRunFromBlueToRed() {
        QFETCH(bool, banded);
        DrawFixture view;
        QVERIFY(view.ready);
        Scene scene;
        auto* values = new CAutoFloatValueSet(L"x");
        auto* sets = new CValueSetCollection;
        sets->add(values);
        scene.root.setValueSetCollection(own(sets));
        for (unsigned i = 0; i < 4; ++i) {
            const double x0 = -8.0 + 4.0 * i;
            scene.square(i + 1, 4 * i + 1, x0, -2, x0 + 4, 2);
            for (unsigned k = 0; k < 4; ++k)
                values->setValue(4 * i + 1 + k, scene.nodes->find(4 * i + 1 + k)->x);
        }
        auto* parts = new CBranchGroup(L"Component");
        scene.root.addChild(own(parts));
        CComponentEntity* plate = scene.component({1, 2, 3, 4}, blue, 1, parts);
        plate->setVisible(false);
        CRuler ruler(L"x", L"", CValueSet::perNode);
        ruler.separate = banded;
        std::unique_ptr<CContour> contour =
            CContourFactory::create(nullptr, L"", {plate}, &ruler, false);
        scene.root.addChild(std::move(contour));
        view.visitor.mode = CGLCompileVisitor::drawFacesAndEdges;
        const QImage picture = view.paint(scene.root);
        // The smooth contour blends towards the next node's colour across the end pixel.
        const int tolerance = banded ? 1 : 8;
        QVERIFY(near(colourAt(picture, -7.95, 0), QColor(0, 0, 255), tolerance));
        QVERIFY(near(colourAt(picture, 7.95, 0), QColor(255, 0, 0), tolerance));
        QVERIFY_COLOUR(colourAt(picture, 0, 5), black);
        QCOMPARE(view.visitor.mode, CGLCompileVisitor::drawFacesAndEdges);
        QVERIFY(view.visitor.drawAgent.nodeColors == nullptr);
    }
};

namespace {
const RegisterGuiTest<ContourDrawTest> registration;
}

#include "ContourDrawTest.moc"
