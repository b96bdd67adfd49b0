/*
 * Tests how the application object loads, reloads, scales and imports models, and what it leaves
 * behind when a load fails: the model, what the browser shows, the document operator, the colour
 * bar and the error box. Most tests run through RoadFixture, which records each error box and each
 * model handed to a fake browser, so the order and count of those calls can be checked.
 */
#include "BodyFixture.h"
#include "app/CBody.h"
#include "app/CMessageWindow.h"
#include "app/CModelMirror.h"
#include "app/CProject.h"
#include "foundation/CPostConsole.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/tree/ModelLoad.h"
#include "model/values/CAutoFloatValueSet.h"
#include "model/values/CRuler.h"
#include "model/values/CValueSetCollection.h"
#include "platform/ErrorBox.h"
#include "support/ConsoleCapture.h"
#include "support/Own.h"
#include "support/ScratchFile.h"
#include "view/CColorBar.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

TEST(CBody, PointsTheMessageSinkAtItsWindowForItsLifetime) {
    {
        CBody body(nullptr, nullptr);
        EXPECT_EQ(messageSink, body.getMessageWindow());
        EXPECT_EQ(messageWindow, body.getMessageWindow());
        EXPECT_EQ(body.colorBarMargin, 50);
        EXPECT_EQ(body.currentModel(), nullptr);
    }
    EXPECT_EQ(messageSink, &postConsole);
    EXPECT_EQ(messageWindow, nullptr);
}

TEST_F(RoadFixture, OpenShowsTheModelInTheBrowser) {
    ASSERT_TRUE(body.open(plate.path()));
    ASSERT_NE(model(), nullptr);
    EXPECT_EQ(mirror.shown.back(), model());
    EXPECT_EQ(body.documentOperator.getDocument(), body.getProject()->document.get());
    EXPECT_EQ(box.count, 0);
}

TEST_F(RoadFixture, FailedLoadsLeaveNothingPointingAtTheOldModel) {
    struct Case {
        std::wstring path;
        std::wstring boxText; // empty: no box
    };
    // The unknown extension is reported in a box, while the other two fail with no box. Each case
    // first opens the plate, so the failure has an old model to drop.
    for (const Case& c : {Case{L"model.xyzw", L"Unknown model type"}, Case{L"model.marc", L""},
                          Case{L"model.cond", L""}}) {
        ASSERT_TRUE(body.open(plate.path()));
        // The box record is cleared so each case counts only its own box.
        box = {};
        EXPECT_FALSE(body.open(c.path)) << c.path;
        EXPECT_EQ(model(), nullptr) << c.path;
        EXPECT_EQ(mirror.shown.back(), nullptr) << c.path << ": the browser forgot the model";
        EXPECT_EQ(body.documentOperator.getDocument(), nullptr) << c.path;
        EXPECT_EQ(body.colorBar, nullptr);
        EXPECT_EQ(box.count, c.boxText.empty() ? 0 : 1) << c.path;
        EXPECT_EQ(box.text, c.boxText) << c.path;
        if (box.count > 0) {
            EXPECT_EQ(box.caption, L"Tolvi");
        }
        // Drawing with no model must not reach anything the failed load let go.
        body.draw(); // nothing to draw, and nothing stale to reach
    }
}

TEST_F(RoadFixture, ReloadReadsTheSourceAgainAndNeedsAModel) {
    // Reload with nothing loaded fails without a box.
    EXPECT_FALSE(body.reload());
    EXPECT_EQ(box.count, 0);
    ASSERT_TRUE(body.open(plate.path()));
    // Node 1 is moved in memory only. Reload reads the file again, so its x is back to 0.
    model()->getNodeSet()->find(1)->x = 99.0;
    ASSERT_TRUE(body.reload());
    EXPECT_NE(model(), nullptr);
    EXPECT_EQ(model()->path, plate.path());
    EXPECT_DOUBLE_EQ(nodeX(1), 0.0);
    EXPECT_EQ(mirror.shown.back(), model());
}

TEST_F(RoadFixture, ResizeFactorsAreRelativeAndEveryLoadTakesThem) {
    ASSERT_TRUE(body.open(plate.path()));
    // Node 3 starts at x = 2. Factor 2 gives 4, then factor 4 gives 8, not 16, because the mesh is
    // scaled by the new factor over the one before.
    body.resize(2, 1, 1);
    EXPECT_DOUBLE_EQ(nodeX(3), 4.0);
    body.resize(4, 1, 1);
    EXPECT_DOUBLE_EQ(nodeX(3), 8.0) << "relative to the factor applied before";
    // With a zero x factor the whole call is ignored: x stays 8 and the y factor stays 1, not 3.
    body.resize(0, 3, 3);
    EXPECT_DOUBLE_EQ(nodeX(3), 8.0);
    EXPECT_DOUBLE_EQ(body.sizeFactorY, 1.0) << "a zero factor stores nothing";
    // A negative y factor mirrors the mesh, so node 4 goes to y = -1.
    body.resize(4, -1, 1);
    EXPECT_DOUBLE_EQ(model()->getNodeSet()->find(4)->y, -1.0) << "negative factors mirror";
    // Reopening applies the stored factors to the new mesh at once.
    ASSERT_TRUE(body.open(plate.path()));
    EXPECT_DOUBLE_EQ(nodeX(3), 8.0) << "a new model is scaled at once";
    EXPECT_DOUBLE_EQ(model()->getNodeSet()->find(4)->y, -1.0);
}

TEST_F(RoadFixture, ImportAppendsAndRefreshesWithoutContour) {
    ScratchFile other(plateNastran(1, 1, 5.0), L"other.nas");
    // Adding a file with no model open does nothing.
    body.addFile(other.path());
    EXPECT_EQ(model(), nullptr) << "no model to import into";
    ASSERT_TRUE(body.open(plate.path()));
    const unsigned children = model()->root->childCount();
    const std::size_t shown = mirror.shown.size();
    // An import adds one child to the root and hands the model to the browser once more.
    body.addFile(other.path());
    EXPECT_EQ(model()->root->childCount(), children + 1);
    EXPECT_EQ(mirror.shown.size(), shown + 1);
    const CFloatBox bounds = model()->getBounds();
    FailingImporter importer;
    // The import through FailingImporter fails with a box. The model must keep its children, value
    // sets, results flag and bounds.
    body.addFileWith(importer, L"half.nas");
    EXPECT_EQ(box.count, 1) << "a failed import is reported";
    EXPECT_EQ(box.text, L"read failed");
    EXPECT_EQ(box.caption, L"Tolvi");
    EXPECT_EQ(model()->root->childCount(), children + 1) << "the model is as it was";
    EXPECT_EQ(model()->findValueSet(L"half"), nullptr);
    EXPECT_FALSE(model()->hasResults);
    EXPECT_EQ(model()->getBounds().xmax, bounds.xmax);
    EXPECT_EQ(mirror.shown.back(), model()) << "the browser shows the model again";
}

// The model that was made stays, so the open counts: the window then names its file.
TEST_F(RoadFixture, ALoadThatFailsAfterTheModelWasMadeKeepsTheModelAndCounts) {
    // The fake browser throws once, on the first non-null model it is given.
    mirror.failNextShow = true;
    EXPECT_TRUE(body.open(plate.path()));
    EXPECT_EQ(box.text, L"cannot show");
    ASSERT_NE(model(), nullptr);
    EXPECT_EQ(model()->path, plate.path());
}

TEST_F(RoadFixture, ResultModelsShowOnlySquareComponents) {
    CModel model(L"r");
    model.hasResults = true;
    // Raw pointers are kept so the components can still be checked after the group owns them.
    auto* square = new CComponentEntity(1, L"Square");
    auto* other = new CComponentEntity(2, L"square");
    model.componentGroup->addChild(own(square));
    model.componentGroup->addChild(own(other));
    // With results, only the component named exactly Square stays visible.
    body.setupAfterLoad(&model, {});
    EXPECT_TRUE(square->isVisible());
    EXPECT_FALSE(other->isVisible()) << "the name is compared exactly";
    other->setVisible(true);
    model.hasResults = false;
    body.setupAfterLoad(&model, {});
    EXPECT_TRUE(other->isVisible()) << "models without results are left alone";
}

TEST_F(RoadFixture, AResultModelGetsOneContourOfItsFirstValueSet) {
    ASSERT_TRUE(body.open(plate.path()));
    std::vector<CComponentEntity*> components;
    body.collectComponents(&components);
    ASSERT_FALSE(components.empty());
    // An empty value-set name, with no value set loaded, makes no contour.
    body.makeContour(components, L"");
    EXPECT_EQ(model()->contourGroup->childCount(), 0U) << "no value set, no contour";

    auto* values = new CAutoFloatValueSet(L"z");
    for (unsigned id = 1; id <= 6; ++id)
        values->setValue(id, id);
    model()->getValueSetCollection()->add(values);
    makeValueSetRulers(*model());
    model()->hasResults = true;
    // Loading with results makes one contour over the first component, shows the z scale and hides
    // the component.
    body.setupAfterLoad(model(), {});
    ASSERT_EQ(model()->contourGroup->childCount(), 1U);
    const CEntityNode* contour = model()->contourGroup->childAt(0);
    EXPECT_EQ(contour->name, L"Contour[" + components.front()->name + L"]");
    EXPECT_EQ(contour->parent, model()->contourGroup);
    EXPECT_EQ(model()->getActiveRuler(), model()->findRuler(L"z"));
    EXPECT_FALSE(components.front()->isVisible());

    // A second value set asked for over the same component: the contour stays as it is, and
    // so do the shown scale and the colour bar, which must not name a scale nothing shows.
    auto* other = new CAutoFloatValueSet(L"w");
    other->setValue(1, 1.0);
    model()->getValueSetCollection()->add(other);
    makeValueSetRulers(*model());
    body.makeContour({components.front()}, L"w");
    EXPECT_EQ(model()->contourGroup->childCount(), 1U) << "a contour of that name stays";
    EXPECT_EQ(model()->getActiveRuler(), model()->findRuler(L"z"));
    ASSERT_NE(body.colorBar, nullptr);
    EXPECT_EQ(body.colorBar->ruler, model()->findRuler(L"z"));
    // A target with wanted set to false asks for no contour, and the existing one stays.
    CBody::ContourTarget none;
    none.wanted = false;
    body.setupAfterLoad(model(), none);
    EXPECT_EQ(model()->contourGroup->childCount(), 1U);
}

TEST_F(RoadFixture, FixedRulersAreKeptOverALoadAndPutBackByName) {
    CModel old(L"old");
    auto* fixed = new CRuler(L"Stress", L"MPa", 2);
    fixed->fixedRange = true;
    fixed->separate = true;
    // Only a ruler with a fixed range is kept: Stress is kept and Loose is not.
    old.rulers[L"Stress"] = own(fixed);
    old.rulers[L"Loose"] = std::make_unique<CRuler>(L"Loose", L"", 2);
    body.saveFixedRulers(&old);
    ASSERT_EQ(body.fixedRulers.size(), 1U);
    // Edited in the dialog without a rebuild: the new model's scale rebuilds its levels.
    body.fixedRulers.front().autoRange = false;
    // With max 4 and four levels, the first level's upper bound is 1, which shows the levels were
    // rebuilt from the kept settings.
    body.fixedRulers.front().max = 4.0;
    body.fixedRulers.front().levelCount = 4;
    body.fixedRulers.front().active = true;
    CModel fresh(L"new");
    auto* target = new CRuler(L"Stress", L"", 2);
    fresh.rulers[L"Stress"] = own(target);
    body.restoreFixedRulers(&fresh);
    EXPECT_TRUE(target->separate);
    EXPECT_FALSE(target->active) << "the old picture's shown scale is not the new one's";
    EXPECT_EQ(target->unitName, L"MPa");
    ASSERT_EQ(target->levels.size(), 4U);
    EXPECT_EQ(target->levels[0].upper, 1.0);
    // A null model saves nothing and leaves the kept list as it was.
    body.saveFixedRulers(nullptr);
    EXPECT_EQ(body.fixedRulers.size(), 1U) << "no old model keeps the kept rulers";
}
