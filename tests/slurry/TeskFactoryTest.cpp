#include "SlurryTestSupport.h"

#include "model/conditions/CBCItem.h"
#include "slurry/CMizoHeight.h"
#include "slurry/CWebtubeFactoryTesk.h"
#include "support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using namespace slurry_test;

namespace {

class TeskFactoryTest : public ::testing::Test {
protected:
    void build(const std::vector<CMizoHeight>& heights = {}, bool enabled = false) {
        report = model.root->addChild(std::make_unique<CBranchGroup>(L"Report"));
        ConsoleCapture console;
        factory.buildDesign(trees, heights, enabled);
        consoleText = console.text();
    }
    CComponentEntity* reportPart(const std::wstring& name) { return childComponent(report, name); }

    CModel model{L"pad"};
    CWebtubeFactoryTesk factory{&model, false, 8.0, 50.0};
    RodBranchList trees;
    CBranchGroup* report = nullptr;
    std::string consoleText;
};

TEST_F(TeskFactoryTest, BuildsTheFixedDesign) {
    build();
    EXPECT_TRUE(trees.empty());
    // Components: four tube parts under "Report" with ids from 2, "yoko_mizo" among the parts.
    ASSERT_EQ(report->childCount(), 4u);
    const wchar_t* names[] = {L"Slurry_Room", L"Trunk", L"wide_road", L"Mizo"};
    for (int i = 0; i < 4; ++i) {
        auto* part = dynamic_cast<CComponentEntity*>(report->childAt(i));
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->name, names[i]);
        EXPECT_EQ(part->id, 2 + i);
        EXPECT_EQ(part->kind, CComponentEntity::tubePart);
    }
    CComponentEntity* roads = childComponent(model.componentGroup, L"yoko_mizo");
    ASSERT_NE(roads, nullptr);
    EXPECT_EQ(roads->id, 1000);

    // One rod of each of the 72 directions' outer ring, 4 trunk and 4 wide-road ends, the
    // last piece of each of the 4 x 82 outer groove branches.
    EXPECT_EQ(reportPart(L"Slurry_Room")->elementIds->size(), 72u);
    EXPECT_EQ(reportPart(L"Trunk")->elementIds->size(), 4u);
    EXPECT_EQ(reportPart(L"wide_road")->elementIds->size(), 4u);
    EXPECT_EQ(reportPart(L"Mizo")->elementIds->size(), 4u * 82u);

    // Every rod has its section record; the fan is 648 rods, everything else is a road.
    const unsigned rods = elementCount(model);
    // Figures of the design as built, before the sequencer's clean-up: 1 + 360 fan nodes,
    // 8 spoke ends, 944 groove ends and the nodes of the cuts and breaks.
    EXPECT_EQ(nodeCount(model), 4677u);
    EXPECT_EQ(rods, 5132u);
    unsigned sections = 0;
    for (unsigned id = 1; id <= rods; ++id) {
        sections += model.condition.shapeExtras.find(id) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(sections, rods);
    const unsigned roadRods = rods - 648;
    // yoko_mizo lists every road rod, and once more the last piece of the 4 x 36 inner grooves.
    EXPECT_EQ(roads->elementIds->size(), roadRods + 4u * 36u);
    EXPECT_NE(consoleText.find("Cutting ( 0 / 80 )\n"), std::string::npos);
    EXPECT_NE(consoleText.find("Cutting ( 70 / 80 )\n"), std::string::npos);
    EXPECT_EQ(consoleText.find("Cutting ( 80 / 80 )"), std::string::npos);
}

// Numbering from empty sets: centre 1, fan nodes 2..361 and elements 1..648 in blocks of
// nine per direction, then the first trunk and wide-road end nodes.
TEST_F(TeskFactoryTest, FanAndSpokeNumbering) {
    build();
    CNodeSet& nodes = *model.getNodeSet();
    EXPECT_EQ(nodes.find(1)->x, 0.0);
    EXPECT_DOUBLE_EQ(nodes.find(2)->x, 10.0); // direction 0, radius 10
    EXPECT_DOUBLE_EQ(nodes.find(6)->x, 50.0); // direction 0, radius 50
    EXPECT_NEAR(nodes.find(11)->y, 50.0 * std::sin(2 * M_PI / 72), 1e-12);
    EXPECT_DOUBLE_EQ(nodes.find(362)->x, 180.0);
    EXPECT_DOUBLE_EQ(nodes.find(363)->x, 540.0);
    EXPECT_NEAR(nodes.find(364)->y, 180.0, 1e-12);

    EXPECT_EQ(rodNodes(model, 1), (std::vector<unsigned>{1, 2}));     // radial, direction 0
    EXPECT_EQ(rodNodes(model, 6), (std::vector<unsigned>{2, 7}));     // cross to direction 1
    EXPECT_EQ(rodNodes(model, 10), (std::vector<unsigned>{1, 7}));    // radial, direction 1
    EXPECT_EQ(rodNodes(model, 645), (std::vector<unsigned>{357, 2})); // bent back to dir. 0
    EXPECT_EQ(rodNodes(model, 648), (std::vector<unsigned>{360, 5}));
    EXPECT_EQ(model.getElementSet()->find(649)->code(), 2u);
    EXPECT_EQ(reportPart(L"Slurry_Room")->elementIds->front(), 5u);

    const CShapeExtra* radial = model.condition.shapeExtras.find(1);
    EXPECT_DOUBLE_EQ(radial->value3, 100.0 / (M_PI / 4 * 42 * 42));
    EXPECT_DOUBLE_EQ(model.condition.shapeExtras.find(6)->value3, 1.0);
}

// Groove u = 9 passes inside the slurry room: its piece ending on the inner circle ends 0.05
// below it (before rotation); the crossing grooves and the ring share flagged nodes.
TEST_F(TeskFactoryTest, GroovesAreCutByTheRingAndSpokes) {
    build();
    const double c = 9.0 + 9 * std::sqrt(22.5);
    const double a = 1.0 + 1.0 / 9.0;
    const double s = std::sqrt(c * c / 9.0 - a * (c * c - 2500.0));
    const double x = (c / 3.0 - s) / a;
    bool found = false;
    model.getNodeSet()->forEachNode([&](unsigned, CNode* n) {
        if (std::fabs(n->x - x) < 1e-9 && std::fabs(n->y - (c - x / 3.0 - 0.05)) < 1e-9) {
            found = true;
        }
    });
    EXPECT_TRUE(found);
    unsigned joined = 0;
    model.getNodeSet()->forEachNode(
        [&](unsigned, CNode* n) { joined += (n->flags & 0x10) ? 1 : 0; });
    EXPECT_GT(joined, 0u);
}

TEST_F(TeskFactoryTest, MizoHeightsApplyToGroovesInsideTheRadius) {
    build({CMizoHeight(100.0, 1.0)}, true);
    unsigned lowered = 0;
    for (unsigned id = 649; id <= elementCount(model); ++id) {
        const CShapeExtra* section = model.condition.shapeExtras.find(id);
        if (section->value1 == 1.5 && section->value2 == 0.5) {
            ++lowered;
        }
    }
    EXPECT_GT(lowered, 0u);
}

} // namespace
