/*
 * Reads the bundled sample bracket through CModelFactory::create. It checks for two components in
 * order: plate with 24 elements and rib with 12.
 */
#include "factory/CModelFactory.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// run.sh starts the viewer on this file when no model is named: it must stay readable.
TEST(SampleModel, LoadsAsTwoComponents) {
    CModelFactory factory;
    const std::unique_ptr<CModel> model(
        factory.create(std::wstring(L"" VELMORA_TEST_DATA "/../../samples/bracket.nas")));
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->componentGroup->childCount(), 2U);
    EXPECT_EQ(model->componentGroup->childAt(0)->name, L"plate");
    EXPECT_EQ(model->componentGroup->childAt(1)->name, L"rib");
    EXPECT_EQ(static_cast<CComponentEntity*>(model->componentGroup->childAt(0))->elementIds->size(),
              24U);
    EXPECT_EQ(static_cast<CComponentEntity*>(model->componentGroup->childAt(1))->elementIds->size(),
              12U);
}

} // namespace
