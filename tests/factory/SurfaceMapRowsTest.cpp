/*
 * Checks that the factory opens surface map files of either extension through the one creator it
 * keeps, reached as surfaceMaps(), and that append reads with a separate creator built from
 * defaults. The shared map text measured is copied into fresh ScratchFiles under different names,
 * so only the file name and the creator's settings differ between opens. The kept creator's
 * madeModel is compared with each model's serial to tell which creator did the read.
 */
#include "factory/CModelFactory.h"
#include "support/ScratchFile.h"
#include "surface/ZygoText.h"

#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CModel.h"
#include "model/values/CValueSet.h"

#include <gtest/gtest.h>

namespace {

const std::string measured = zygoMap("0 0 2 2", "0 0 1\n1 0 1\n0 1 1\n1 1 1\n");

} // namespace

TEST(SurfaceMapRows, EveryOpenGoesThroughTheOneKeptCreator) {
    CModelFactory factory;
    for (const wchar_t* name : {L"a.zyg", L"b.xyz"}) {
        const ScratchFile file(measured, name);
        const std::unique_ptr<CModel> model = factory.create(file.path());
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->path, file.path());
        EXPECT_NE(model->findRuler(L"z"), nullptr);
        EXPECT_EQ(factory.surfaceMaps().madeModel, model->serial);
    }
    // Set on the kept creator after two opens, the magnification reaches the next create; every
    // row of measured ends in 1, so node 1's height comes out as 1000.
    factory.surfaceMaps().magnificationZ = 1000.0;
    const ScratchFile file(measured, L"c.zyg");
    EXPECT_DOUBLE_EQ(factory.create(file.path())->getNodeSet()->find(1)->z, 1000.0);
}

TEST(SurfaceMapRows, AppendReadsWithItsOwnCreatorFromTheDefaults) {
    CModelFactory factory;
    factory.surfaceMaps().magnificationZ = 1.0;
    const ScratchFile first(measured, L"a.zyg");
    const ScratchFile second(measured, L"b.ZYG");
    const std::unique_ptr<CModel> model = factory.create(first.path());
    ASSERT_NE(model, nullptr);
    // Recorded before the append: an unchanged madeModel afterwards shows that the kept creator
    // did not read the second file.
    const std::uint64_t made = factory.surfaceMaps().madeModel;
    ASSERT_TRUE(factory.append(second.path(), model.get(), nullptr));
    EXPECT_EQ(model->path, second.path());
    // The first map gives nodes 1 to 4, so node 5 is the appended map's first node; a height of
    // 5000 rather than 1 shows the factory's magnification of 1.0 was not used.
    EXPECT_DOUBLE_EQ(model->getNodeSet()->find(5)->z, 5000.0);
    EXPECT_EQ(factory.surfaceMaps().madeModel, made);
    EXPECT_EQ(factory.surfaceMaps().magnificationZ, 1.0);
    // The appended map's nodes follow the first one's in the model's node set: the heights
    // belong to both maps.
    const CValueSet* heights = model->findValueSet(L"z");
    ASSERT_NE(heights, nullptr);
    ASSERT_EQ(model->componentGroup->childCount(), 2u);
    EXPECT_TRUE(heights->belongsTo(*model->componentGroup->childAt(0)));
    EXPECT_TRUE(heights->belongsTo(*model->componentGroup->childAt(1)));
}
