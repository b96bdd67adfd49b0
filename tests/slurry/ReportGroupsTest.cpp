/*
 * Checks prepareReportGroups of the Tesk factory: for slurry header n in the inlet conditions
 * after main inlet key 0, it finds part n, adds a Report_<part name> component under the Report
 * group and draws a chain of 20 rods from node n to each node the part lists, with sections scaled
 * by the header's ratio to the main value. Nodes and elements take the next free ids, and headers
 * are done in order, so a header that fails leaves the earlier headers' rods in place.
 */
#include "SlurryTestSupport.h"

#include "model/conditions/CBCItem.h"
#include "slurry/CWebtubeFactoryTesk.h"
#include "support/ConsoleCapture.h"
#include "support/RecordingSink.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace slurry_test;

namespace {

class ReportGroupsTest : public ::testing::Test {
protected:
    ReportGroupsTest() {
        report = model.root->addChild(std::make_unique<CBranchGroup>(L"Report"));
        model.componentGroup->addChild(std::make_unique<CComponentEntity>(0, L"FIELD"));
    }
    CComponentEntity* addPart(const std::wstring& name, std::vector<unsigned> nodeIds) {
        // A part's id is the group's child count, so after FIELD at 0 the parts are numbered 1, 2
        // and so on, matching the header keys.
        auto* part = model.componentGroup->addChild(
            std::make_unique<CComponentEntity>(static_cast<int>(model.componentGroup->childCount()),
                                               name, CComponentEntity::nodePart));
        *part->nodeIds = std::move(nodeIds);
        return part;
    }
    // key 0 is the main inlet; the second column of the table is the last real.
    void addInlet(unsigned key, double secondColumn) {
        CBCFluidNode inlet;
        inlet.id = key;
        inlet.values[3] = secondColumn;
        model.condition.fluidNodeConditions.add(key, inlet);
    }
    bool prepare() {
        ConsoleCapture console;
        // Runs the factory with the console captured into consoleText.
        const bool result = factory.prepareReportGroups();
        consoleText = console.text();
        return result;
    }

    CModel model{L"report"};
    CWebtubeFactoryTesk factory{&model, false, 8.0, 50.0};
    CBranchGroup* report = nullptr;
    std::string consoleText;
};

// Header 2's part lists nodes 7 and 9; next free node 101, next free element 501.
TEST_F(ReportGroupsTest, ChainsOfTwentyRodsFromTheHeaderToEachPartNode) {
    // Node 100 and rod 500 are the highest ids, so the nodes made start at 101 and the elements at
    // 501.
    addNode(model, 1, 0, 0);
    addNode(model, 2, 0, 0, 0);
    addNode(model, 7, 20, 0, 40);
    addNode(model, 9, 0, -20, 0);
    addNode(model, 100, 5, 5);
    model.getElementSet()->addRod(500, CRod(500, 1, 2));
    addPart(L"first", {});
    addPart(L"second", {7, 9});
    addInlet(0, 42.0);
    addInlet(1, 21.0);
    addInlet(2, 10.0);
    ASSERT_TRUE(prepare());

    ASSERT_EQ(report->childCount(), 2u);
    CComponentEntity* first = childComponent(report, L"Report_first");
    CComponentEntity* second = childComponent(report, L"Report_second");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The two report components take ids 3 and 4, after the three components already in the model.
    EXPECT_EQ(first->id, 3);
    EXPECT_EQ(second->id, 4);
    EXPECT_TRUE(first->elementIds->empty());
    // Part first lists no nodes and gets no rods; second's two nodes get 20 rods each, elements
    // 501 to 540.
    ASSERT_EQ(second->elementIds->size(), 40u);
    EXPECT_EQ(second->elementIds->front(), 501u);
    EXPECT_EQ(second->elementIds->back(), 540u);

    EXPECT_EQ(rodNodes(model, 501), (std::vector<unsigned>{2, 101}));
    EXPECT_EQ(rodNodes(model, 502), (std::vector<unsigned>{101, 102}));
    // Each chain has 19 inner nodes: the chain to node 7 uses 101 to 119, and the chain to node 9
    // starts again at node 2 and uses 120 to 138.
    EXPECT_EQ(rodNodes(model, 520), (std::vector<unsigned>{119, 7}));
    EXPECT_EQ(rodNodes(model, 521), (std::vector<unsigned>{2, 120}));
    EXPECT_EQ(rodNodes(model, 540), (std::vector<unsigned>{138, 9}));
    // The chain's rods carry the header's part id, 2.
    EXPECT_EQ(model.getElementSet()->find(530)->partId, 2);
    const CNode* n = model.getNodeSet()->find(105); // the fifth twentieth from node 2 to 7
    // Node 2 is at (0, 0, 0) and node 7 at (20, 0, 40), so five twentieths of the way gives x = 5
    // and z = 10.
    EXPECT_DOUBLE_EQ(n->x, 5.0);
    EXPECT_DOUBLE_EQ(n->z, 10.0);

    const CShapeExtra* section = model.condition.shapeExtras.find(540);
    ASSERT_NE(section, nullptr);
    EXPECT_DOUBLE_EQ(section->value1, 7.5);
    EXPECT_DOUBLE_EQ(section->value2, 7.5);
    EXPECT_DOUBLE_EQ(section->value3, 0.25); // (21 / 42) squared
    // Report sections use shape type 2, while the collected groove rods in RodTreeTest use type 1.
    EXPECT_EQ(section->shapeType, 2);
}

TEST_F(ReportGroupsTest, OnlyTheMainInletMakesNothing) {
    addInlet(0, 42.0);
    EXPECT_TRUE(prepare());
    EXPECT_EQ(report->childCount(), 0u);
    EXPECT_EQ(elementCount(model), 0u);
    // Nothing is printed.
    EXPECT_TRUE(consoleText.empty());
}

TEST_F(ReportGroupsTest, AHeaderWithoutItsPartFailsAfterTheEarlierHeaders) {
    addNode(model, 1, 0, 0);
    addNode(model, 5, 10, 0);
    addPart(L"first", {5});
    addInlet(0, 42.0);
    addInlet(1, 42.0);
    addInlet(2, 42.0);
    // Header 2 has no part, so prepare fails, yet header 1's 20 rods stay in Report_first.
    EXPECT_FALSE(prepare());
    EXPECT_EQ(consoleText, "Error : could not find <part>-define of No.2 slurry header.\n");
    ASSERT_EQ(report->childCount(), 1u);
    EXPECT_EQ(childComponent(report, L"Report_first")->elementIds->size(), 20u);
}

// A missing main inlet or a main value of 0 would put inf or NaN into the sections, so the
// ratio falls back to 1.0 with a warning; a header value of 0 is a finite ratio of 0.
TEST_F(ReportGroupsTest, RatioFallsBackToOneOnlyWhenItIsNotFinite) {
    addNode(model, 1, 0, 0);
    addNode(model, 5, 10, 0);
    addPart(L"first", {5});
    struct Case {
        bool mainInlet;
        double mainValue;
        double headerValue;
        double ratio;
        bool warned;
    } cases[] = {{false, 0.0, 21.0, 1.0, true}, // no main inlet
                 {true, 0.0, 21.0, 1.0, true},  // 21 / 0 is infinite
                 {true, 0.0, 0.0, 1.0, true},   // 0 / 0 is NaN
                 {true, 42.0, 0.0, 0.0, false}, // a closed header
                 {true, 42.0, 21.0, 0.25, false}};
    for (const Case& c : cases) {
        // Each case clears conditions, sections and elements, so element numbering restarts at 1
        // and element 1's section is the one checked; nodes from earlier cases stay.
        model.condition.fluidNodeConditions.clear();
        model.condition.shapeExtras.clear();
        model.getElementSet()->clear();
        if (c.mainInlet) {
            addInlet(0, c.mainValue);
        }
        addInlet(1, c.headerValue);
        EXPECT_TRUE(prepare());
        EXPECT_EQ(consoleText.rfind("Warnning : ", 0) == 0, c.warned) << consoleText;
        const CShapeExtra* section = model.condition.shapeExtras.find(1);
        ASSERT_NE(section, nullptr);
        // Exact compare: 0.25 is (21 / 42) squared, and a closed header gives exactly 0.
        EXPECT_EQ(section->value3, c.ratio) << c.mainValue << " " << c.headerValue;
    }
}

TEST_F(ReportGroupsTest, MissingNodesSkipTheirChains) {
    addNode(model, 1, 0, 0);
    addNode(model, 5, 10, 0);
    addPart(L"first", {5, 99}); // node 99 does not exist
    addInlet(0, 42.0);
    addInlet(1, 42.0);
    EXPECT_TRUE(prepare());
    // Node 99 gives no chain and no failure; only the chain to node 5 is built, adding 19 nodes to
    // the two given.
    EXPECT_EQ(childComponent(report, L"Report_first")->elementIds->size(), 20u);
    EXPECT_EQ(nodeCount(model), 2u + 19u);
}

// Header 1's chain to its own node makes nodes 2 to 20, so node 2 is there by the time
// header 2 is drawn; whether a header's node is given is judged before any node is made.
TEST_F(ReportGroupsTest, AHeaderWhoseNodeIsNotGivenDrawsNoChainFromAMadeNode) {
    addNode(model, 1, 0, 0);
    addPart(L"first", {1});
    addPart(L"second", {1});
    addInlet(0, 42.0);
    addInlet(1, 42.0);
    addInlet(2, 42.0);
    // SinkSwap records the pane messages for this test.
    SinkSwap messages;
    EXPECT_TRUE(prepare());
    EXPECT_EQ(messages.sink.pane, L"\nError : The report tubes of slurry header 2 in "
                                  L"<inlet_node_bc> start at node 2, which no line of <node> "
                                  L"gives; they are left out.");
    EXPECT_EQ(childComponent(report, L"Report_first")->elementIds->size(), 20u);
    // Report_second is still added, but without rods.
    EXPECT_TRUE(childComponent(report, L"Report_second")->elementIds->empty());
}

} // namespace
