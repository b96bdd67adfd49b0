/*
 * Checks the rod-branch visitors and CRodBranch on hand-placed nodes. A branch runs from a start
 * node to an end node and holds leaves, its pieces in order, and each visitor runs through accept.
 * The cut visitor splits a branch where it crosses a cutter and splits the cutter at the same
 * node; the break visitor divides long leaves into segments and counts the nodes that would make;
 * the find visitor looks for a node near a point; the collect visitor turns leaves into rod
 * elements with sections and component membership.
 */
#include "SlurryTestSupport.h"

#include "model/conditions/CBCItem.h"
#include "model/conditions/CConditionSet.h"
#include "slurry/CMizoHeight.h"
#include "slurry/CRodBreakVisitor.h"
#include "slurry/CRodCollectElemVisitor.h"
#include "slurry/CRodCutVisitor.h"
#include "slurry/CRodFindNodeVisitor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace slurry_test;

namespace {

class RodTreeTest : public ::testing::Test {
protected:
    CNodeSet& nodes() { return *model.getNodeSet(); }
    const CNode& node(unsigned id) { return *nodes().find(id); }

    CModel model{L"rods"};
};

// A groove along x from node 1 to node 2, a tree branch along y from node 3 to node 4.
TEST_F(RodTreeTest, CuttingTwoCrossingRodsSharesANewFlaggedNode) {
    addNode(model, 1, 0, 0);
    addNode(model, 2, 10, 0);
    addNode(model, 3, 4, -5);
    addNode(model, 4, 4, 5);
    CRodBranch groove(rodGroove, 1, 2, 1.5, 1.5);
    CRodBranch tree(rodRoad, 3, 4, 5.0, 2.0);
    // The tree is the cutter; the groove is the branch visited and cut.
    CRodCutVisitor cut(&nodes(), &tree, true);
    groove.accept(cut);

    ASSERT_NE(nodes().find(5), nullptr);
    // The crossing at (4, 0) becomes node 5, the next free id, and is flagged joinedFlag.
    EXPECT_DOUBLE_EQ(node(5).x, 4.0);
    EXPECT_DOUBLE_EQ(node(5).y, 0.0);
    EXPECT_EQ(node(5).flags & CRodCutVisitor::joinedFlag, CRodCutVisitor::joinedFlag);
    ASSERT_EQ(groove.leaves.size(), 2u);
    EXPECT_EQ(groove.leafAt(0)->startNode, 1u);
    EXPECT_EQ(groove.leafAt(0)->endNode, 5u);
    EXPECT_EQ(groove.leafAt(1)->startNode, 5u);
    EXPECT_EQ(groove.leafAt(1)->endNode, 2u);
    // The cutter is split at the same node, so the two branches share node 5.
    ASSERT_EQ(tree.leaves.size(), 2u);
    EXPECT_EQ(tree.leafAt(0)->endNode, 5u);
    EXPECT_EQ(tree.leafAt(1)->startNode, 5u);
    EXPECT_EQ(tree.leafAt(1)->endNode, 4u);
    // Neither end of the cutter is hit, since the crossing lies 5 from each end.
    EXPECT_FALSE(tree.startHit || tree.endHit);
}

// Crossings near an end of the cutter reuse that end, and mark it hit.
TEST_F(RodTreeTest, CrossingNearTheCutterEndReusesIt) {
    addNode(model, 1, 0, 0);
    addNode(model, 2, 10, 0);
    addNode(model, 3, 4, 0.15); // within the 0.2 extension, and 0.15 squared is below 0.2
    addNode(model, 4, 4, 5);
    CRodBranch groove(rodGroove, 1, 2, 1.5, 1.5);
    CRodBranch tree(rodRoad, 3, 4, 5.0, 2.0);
    CRodCutVisitor cut(&nodes(), &tree, true);
    groove.accept(cut);

    // The crossing at (4, 0) lies 0.15 from node 3, so node 3 is used and no node 5 is made.
    EXPECT_EQ(nodes().find(5), nullptr);
    EXPECT_TRUE(tree.startHit);
    ASSERT_EQ(groove.leaves.size(), 2u);
    EXPECT_EQ(groove.leafAt(0)->endNode, 3u);
    // The cutter is not split at its own end.
    EXPECT_EQ(tree.leaves.size(), 1u);
}

// A crossing within 0.1 of a node inside the cutter (a leaf end) reuses that node.
TEST_F(RodTreeTest, CrossingNearANodeOfTheCutterReusesIt) {
    addNode(model, 1, 0, 0);
    addNode(model, 2, 10, 0);
    addNode(model, 3, 4, -5);
    addNode(model, 4, 4, 5);
    addNode(model, 6, 4, 0.05);
    CRodBranch groove(rodGroove, 1, 2, 1.5, 1.5);
    CRodBranch tree(rodRoad, 3, 4, 5.0, 2.0);
    tree.leafAt(0)->endNode = 6;
    // With node 6 at (4, 0.05) the cutter has leaves 3 to 6 and 6 to 4.
    tree.addLeaf(6, 4);
    CRodCutVisitor cut(&nodes(), &tree, true);
    groove.accept(cut);

    // No new node is made; it would have taken id 7.
    EXPECT_EQ(nodes().find(7), nullptr);
    EXPECT_EQ(groove.leafAt(0)->endNode, 6u);
    EXPECT_EQ(groove.leafAt(1)->startNode, 6u);
}

TEST_F(RodTreeTest, RodsThatDoNotCrossStayWhole) {
    addNode(model, 1, 0, 0);
    addNode(model, 2, 10, 0);
    addNode(model, 3, 20, -5);
    addNode(model, 4, 20, 5);
    CRodBranch groove(rodGroove, 1, 2, 1.5, 1.5);
    CRodBranch tree(rodRoad, 3, 4, 5.0, 2.0);
    CRodCutVisitor cut(&nodes(), &tree, true);
    groove.accept(cut);
    // The cutter at x = 20 lies beyond the groove's end at x = 10.
    EXPECT_EQ(groove.leaves.size(), 1u);
    EXPECT_EQ(tree.leaves.size(), 1u);
    EXPECT_EQ(nodes().find(5), nullptr);
}

TEST_F(RodTreeTest, AMissingNodeIsNeverFound) {
    addNode(model, 1, 3, 3, 3);
    CRodBranch tree(rodRoad, 9, 1, 1.0, 1.0); // node 9 does not exist
    const double origin[3] = {0.0, 0.0, 0.0};
    CRodFindNodeVisitor finder(&nodes(), origin);
    tree.accept(finder);
    // The origin is sqrt(27) from node 1, and node 9 has no entry, so nothing is found.
    EXPECT_FALSE(finder.found);

    const double nearOne[3] = {3.05, 3.0, 3.0};
    CRodFindNodeVisitor second(&nodes(), nearOne);
    tree.accept(second);
    EXPECT_TRUE(second.found);
    // (3.05, 3, 3) lies 0.05 from node 1.
    EXPECT_EQ(second.foundNode, 1u);
}

struct BreakCase {
    double length;
    std::size_t pieces;
};

class RodBreakTest : public RodTreeTest, public ::testing::WithParamInterface<BreakCase> {};

// Segment length 50: pieces = trunc(length / 50) once the leaf is at least two segments long.
TEST_P(RodBreakTest, BreaksALeafIntoTruncatedSegmentCount) {
    // Worked: 99.9 is under two segments and stays one piece; 125 / 50 = 2.5 gives 2, 149.95 gives
    // 2 and 250 gives 5.
    const BreakCase c = GetParam();
    addNode(model, 1, 0, 0, 2.0);
    addNode(model, 2, c.length, 0, 2.0);
    CRodBranch branch(rodGroove, 1, 2, 1.5, 1.5);
    CRodBreakVisitor breaker(&nodes(), 50.0);
    branch.accept(breaker);
    ASSERT_EQ(branch.leaves.size(), c.pieces);
    unsigned previous = 1;
    for (std::size_t i = 0; i < c.pieces; ++i) {
        EXPECT_EQ(branch.leafAt(i)->startNode, previous);
        previous = branch.leafAt(i)->endNode;
    }
    EXPECT_EQ(previous, 2u);
    if (c.pieces > 1) {
        const CNode& first = node(branch.leafAt(0)->endNode);
        // The first inner node sits at length / pieces, compared after narrowing to float.
        EXPECT_DOUBLE_EQ(first.x, static_cast<float>(c.length / c.pieces));
        EXPECT_EQ(first.z, 0.0); // inner nodes lie in the plane z = 0
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, RodBreakTest,
                         ::testing::Values(BreakCase{99.9, 1}, BreakCase{100.0, 2},
                                           BreakCase{125.0, 2}, BreakCase{149.95, 2},
                                           BreakCase{250.0, 5}));

TEST_F(RodTreeTest, ABranchShorterThanTwoSegmentsIsNotBroken) {
    addNode(model, 1, 0, 0);
    addNode(model, 2, 90, 0);
    addNode(model, 3, 300, 0);
    CRodBranch branch(rodGroove, 1, 2, 1.5, 1.5);
    // The branch from x = 0 to 90 is under two segments, so its 300-long leaf stays whole: the
    // branch's length decides.
    branch.leafAt(0)->endNode = 3; // a leaf far longer than its branch
    CRodBreakVisitor breaker(&nodes(), 50.0);
    branch.accept(breaker);
    EXPECT_EQ(branch.leaves.size(), 1u);
}

// The count decides whether a division may run at all, so it must be what the visit makes:
// a leaf longer than its short branch stays whole, and a branch's leaves break one by one.
TEST_F(RodTreeTest, TheNodeCountIsWhatBreakingMakes) {
    addNode(model, 1, 0, 0);
    addNode(model, 2, 90, 0);
    addNode(model, 3, 300, 0);
    addNode(model, 4, 0, 10);
    addNode(model, 5, 125, 10);
    addNode(model, 6, 250, 10);
    RodBranchList branches;
    branches.push_back(std::make_unique<CRodBranch>(rodGroove, 1, 2, 1.5, 1.5));
    branches.back()->leafAt(0)->endNode = 3;
    branches.push_back(std::make_unique<CRodBranch>(rodGroove, 4, 6, 1.5, 1.5));
    branches.back()->leafAt(0)->endNode = 5;
    branches.back()->addLeaf(5, 6);
    branches.push_back(std::make_unique<CRodBranch>(rodGroove, 1, 3, 1.5, 1.5));
    CRodBreakVisitor breaker(&nodes(), 50.0);
    // The first branch adds nothing, the second branch's two leaves of 125 each break in 2 and add
    // one node each, and the third branch of 300 breaks in 6 and adds 5.
    EXPECT_EQ(breaker.countNodes(branches), 1.0 + 1.0 + 5.0);
    for (const auto& branch : branches) {
        branch->accept(breaker);
    }
    // madeNodes matches the count, and the model gains these 7 nodes.
    EXPECT_EQ(breaker.madeNodes(), 7u);
    EXPECT_EQ(nodeCount(model), 6u + 7u);
    // Sizes too small for any model still give a count, which callers refuse.
    EXPECT_GT(CRodBreakVisitor(&nodes(), 1e-300).countNodes(branches), 1e300);
    // 300 / 5e-324 overflows to infinity.
    EXPECT_TRUE(std::isinf(CRodBreakVisitor(&nodes(), 5e-324).countNodes(branches)));
}

// A size of 0 is no size, as a negative one is: both count nothing and break nothing.
TEST_F(RodTreeTest, ANonPositiveDivisionSizeCountsAndBreaksNothing) {
    addNode(model, 1, 0, 0);
    addNode(model, 2, 300, 0);
    // NaN is refused just as both zeros and the negative sizes are.
    for (double size : {0.0, -0.0, -5.0, -50.0, std::nan("")}) {
        RodBranchList branches;
        branches.push_back(std::make_unique<CRodBranch>(rodGroove, 1, 2, 1.5, 1.5));
        CRodBreakVisitor breaker(&nodes(), size);
        EXPECT_EQ(breaker.countNodes(branches), 0.0) << size;
        branches.front()->accept(breaker);
        EXPECT_EQ(branches.front()->leaves.size(), 1u) << size;
    }
    // No node was made for any of the sizes.
    EXPECT_EQ(nodeCount(model), 2u);
}

class RodCollectTest : public RodTreeTest {
protected:
    CRodCollectElemVisitor collector(const std::vector<CMizoHeight>* heights, bool enabled,
                                     bool sideSupply = false) {
        // The 100.0 is the divisor of each section's value3, as the width * height / 100 check
        // below shows.
        return CRodCollectElemVisitor(
            {model.getElementSet(), &nodes(), &roads, &model.condition.shapeExtras}, 100.0,
            sideSupply, heights, enabled);
    }
    // Reads value2 of an element's section, the height after the height rule.
    double heightOf(unsigned element) { return model.condition.shapeExtras.find(element)->value2; }

    CComponentEntity roads{1000, L"yoko_mizo"};
};

TEST_F(RodCollectTest, LeavesBecomeRodsWithSectionsAndComponents) {
    addNode(model, 1, 0, 0);
    addNode(model, 2, 10, 0);
    addNode(model, 3, 20, 0);
    CComponentEntity part(5, L"Mizo");
    CRodBranch branch(rodGroove, 1, 3, 2.0, 1.5, &part);
    branch.leafAt(0)->endNode = 2;
    branch.addLeaf(2, 3);
    auto visitor = collector(nullptr, false);
    branch.accept(visitor);

    EXPECT_EQ(rodNodes(model, 1), (std::vector<unsigned>{1, 2}));
    EXPECT_EQ(rodNodes(model, 2), (std::vector<unsigned>{2, 3}));
    // Both rods join roads, the component passed to the visitor, but only the last leaf's rod
    // joins the branch's own part.
    EXPECT_EQ(*roads.elementIds, (std::vector<unsigned>{1, 2}));
    EXPECT_EQ(*part.elementIds, (std::vector<unsigned>{2})); // the last leaf only
    const CShapeExtra* section = model.condition.shapeExtras.find(2);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->id, 2u);
    EXPECT_DOUBLE_EQ(section->value1, 2.0);
    EXPECT_DOUBLE_EQ(section->value2, 1.5);
    // Worked: 2.0 * 1.5 / 100 = 0.03.
    EXPECT_DOUBLE_EQ(section->value3, 2.0 * 1.5 / 100.0);
    EXPECT_EQ(section->shapeType, 1);
}

// Grooves inside an entry's radius take its height - 2; entries in list order, first wins,
// only when enabled, and never for nozzles.
TEST_F(RodCollectTest, MizoHeightRule) {
    addNode(model, 1, 10, 0);
    addNode(model, 2, 20, 0);
    // The rod runs from x = 10 to 20 on y = 0.
    const std::vector<CMizoHeight> heights{{100.0, 1.0}, {200.0, 2.0}};
    struct Case {
        int kind;
        bool enabled;
        double height;
    } cases[] = {{rodGroove, true, 0.5},
                 {rodRoad, true, 0.5},
                 {rodGroove, false, 1.5},
                 {rodNozzle, true, 1.5}};
    // Groove and road rods with the rule enabled come out at 0.5 from their 1.5; a disabled rule
    // or a nozzle keeps 1.5.
    for (const Case& c : cases) {
        CRodBranch branch(c.kind, 1, 2, 1.5, 1.5);
        auto visitor = collector(&heights, c.enabled);
        branch.accept(visitor);
        EXPECT_DOUBLE_EQ(heightOf(branch.leafAt(0)->elementId), c.height) << c.kind;
    }
    const std::vector<CMizoHeight> outside{{10.0, 1.0}, {100.0, 2.0}};
    CRodBranch branch(rodGroove, 1, 2, 1.5, 1.5);
    auto visitor = collector(&outside, true);
    branch.accept(visitor);
    // With entries of radius 10 and 100 the groove keeps its height of 1.5.
    EXPECT_DOUBLE_EQ(heightOf(branch.leafAt(0)->elementId), 1.5);
}

// An open groove end that no cut reached makes no rod.
TEST_F(RodCollectTest, OpenEndsWithoutAHitAreDropped) {
    addNode(model, 1, 0, 0);
    addNode(model, 2, 10, 0);
    addNode(model, 3, 20, 0);
    CRodBranch branch(rodGroove, 1, 3, 1.5, 1.5);
    branch.leafAt(0)->endNode = 2;
    branch.leafAt(0)->openStart = true;
    branch.addLeaf(2, 3)->openEnd = true;
    auto first = collector(nullptr, false);
    branch.accept(first);
    // Both leaves have an open end and the branch has no hit, so no element is made.
    EXPECT_EQ(elementCount(model), 0u);

    branch.endHit = true; // only the end was reached: the piece at the start is dropped
    auto second = collector(nullptr, false);
    branch.accept(second);
    EXPECT_EQ(branch.leafAt(0)->elementId, 0u);
    // elementId stays 0 for a leaf that made no rod.
    EXPECT_NE(branch.leafAt(1)->elementId, 0u);
}

TEST_F(RodCollectTest, SideSupplyJoinsThePartNodeAtTheNearestEnd) {
    addNode(model, 1, 0, 0);
    addNode(model, 2, 9, 9);
    addNode(model, 7, 3, 2, 5.0); // the part node, off the nozzle
    CRodBranch nozzle(rodNozzle, 1, 2, 9.0, 9.0);
    nozzle.supplyNode = 7;
    auto visitor = collector(nullptr, false, true);
    nozzle.accept(visitor);
    // Node 7 is moved onto the nozzle's nearest end, node 1 at (0, 0), and keeps z = 5.
    EXPECT_DOUBLE_EQ(node(7).x, 0.0);
    EXPECT_DOUBLE_EQ(node(7).y, 0.0);
    EXPECT_DOUBLE_EQ(node(7).z, 5.0);
    // The nozzle rod starts at the moved part node instead of at node 1.
    EXPECT_EQ(rodNodes(model, 1), (std::vector<unsigned>{7, 2}));
    // Nozzle rods are not added to roads.
    EXPECT_TRUE(roads.elementIds->empty());
}

TEST(RodBranchTest, ProfileHeightFollowsTheGaussianWeights) {
    CRodBranch chord(rodGetover, 1, 2, 1.0, 2.0);
    chord.setProfile(10.0, 10.0, 5.0);
    // At the profile centre the full height, 2.0, comes back.
    EXPECT_DOUBLE_EQ(chord.profileHeight(10.0, 10.0), 2.0);
    EXPECT_DOUBLE_EQ(chord.profileHeight(12.5, 10.0),
                     2.0 * std::exp(-0.5 * std::pow(3.6 * 2 / 5, 2)));
    EXPECT_DOUBLE_EQ(chord.profileHeight(14.0, 10.0), 0.0); // i = 4 is not below n - 1
    CRodBranch road(rodRoad, 1, 2, 1.0, 2.0);
    // A road branch ignores the profile and returns its own height.
    EXPECT_DOUBLE_EQ(road.profileHeight(100.0, 0.0), 2.0);
}

TEST(RodBranchTest, ReplaceNodeChangesOneEndOfTheBranchAndEveryLeaf) {
    CRodBranch branch(rodGroove, 4, 4, 1.0, 1.0);
    branch.addLeaf(4, 8);
    // Both ends are node 4, yet only the branch's start becomes 9; leaf 1 changes its start to 9
    // and keeps its end, 8.
    branch.replaceNode(4, 9);
    EXPECT_EQ(branch.startNode, 9u);
    EXPECT_EQ(branch.endNode, 4u);
    EXPECT_EQ(branch.leafAt(1)->startNode, 9u);
    EXPECT_EQ(branch.leafAt(1)->endNode, 8u);
}

} // namespace
