/*
 * Checks the Falmet webtube factory on a small fixed model: clipping groove lines to the cutting
 * window, building nozzle trees on the header part's nodes, laying getover chords around them,
 * cutting everything into one rod network, and reading a cutting window from a text file. The
 * fixture makes node 1 at (5, 0) the one existing node of the part named header, and gives a
 * window with corners (-10, -10) and (10, 10). New nodes take the next free ids after node 1, so
 * the tests can name by number the nodes each step makes.
 */
#include "SlurryTestSupport.h"

#include "conditions/CMizoGroup.h"
#include "conditions/CPolishPad.h"
#include "foundation/CTextFileReader.h"
#include "model/conditions/CBCItem.h"
#include "slurry/CCuttingWindow.h"
#include "slurry/CMizoHeight.h"
#include "slurry/CWebtubeFactoryFalmet.h"
#include "support/ConsoleCapture.h"
#include "support/RecordingSink.h"
#include "support/ScratchFile.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace slurry_test;

namespace {

using Groove = CWebtubeFactoryFalmet::Groove;

class FalmetFactoryTest : public ::testing::Test {
protected:
    FalmetFactoryTest() {
        model.root->addChild(std::make_unique<CBranchGroup>(L"Report"));
        model.componentGroup->addChild(std::make_unique<CComponentEntity>(0, L"FIELD"));
        // The part lists node 1 and a node that is never added, so buildTrees below yields one
        // tree, not two.
        auto part = std::make_unique<CComponentEntity>(1, L"header", CComponentEntity::nodePart);
        *part->nodeIds = {1, 77}; // node 77 does not exist
        model.componentGroup->addChild(std::move(part));
        addNode(model, 1, 5, 0);
        window.nodes.add(1, CNode(1, -10, -10, 0));
        window.nodes.add(2, CNode(2, 10, 10, 0));
    }
    // Key 0 is added with default values and key 1 carries headerValue in values[3]; the network
    // tests need both, and without them buildNetwork fails, as WithoutAHeaderNoTubeIsBuilt shows.
    void addInlets(double headerValue) {
        CBCFluidNode inlet;
        model.condition.fluidNodeConditions.add(0, inlet);
        inlet.values[3] = headerValue;
        model.condition.fluidNodeConditions.add(1, inlet);
    }
    const CNode& node(unsigned id) { return *model.getNodeSet()->find(id); }

    CModel model{L"falmet"};
    CWebtubeFactoryFalmet factory{&model, false, 8.0, 50.0};
    CCuttingWindow window;
    CMizoGetover getover;
    std::vector<CMizoHeight> heights;
};

TEST_F(FalmetFactoryTest, ClipsGroovesToTheWindow) {
    const std::vector<Groove> grooves{
        {-20, 0, 20, 0, 1.5, 1.0, false, false},  // crosses twice
        {0, -5, 0, 20, 1.5, 1.0, false, false},   // starts inside, leaves at the top
        {30, 30, 40, 40, 1.5, 1.0, false, false}, // outside
        {-3, -3, 3, 3, 1.5, 1.0, true, false}};   // inside
    // Bounds in the order left, top, right, bottom, the same order getWindowBounds fills in
    // ReadsTheCuttingWindow.
    const float rect[4] = {-10, 10, 10, -10};
    RodBranchList out;
    factory.clipGrooves(grooves, rect, rodGroove, out);
    // The groove from (30, 30) to (40, 40) lies wholly outside and gives no branch, so three of
    // the four remain.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(node(out[0]->startNode).x, 10.0); // crossings in the rectangle's edge order
    EXPECT_EQ(node(out[0]->endNode).x, -10.0);
    // The second groove starts inside and keeps its start at y = -5; its end at y = 20 is cut back
    // to the top edge, y = 10.
    EXPECT_EQ(node(out[1]->startNode).y, -5.0);
    EXPECT_FLOAT_EQ(node(out[1]->endNode).y, 10.0f);
    // Node 1 exists and the two clipped grooves took nodes 2 to 5 for their ends, so the groove
    // lying inside starts at node 6.
    EXPECT_EQ(out[2]->startNode, 6u);
    // The seventh field of a Groove is its open start and the eighth its open end; the flag
    // carries over to the leaf, and the sixth field, 1.0, becomes the branch height.
    EXPECT_TRUE(out[2]->leafAt(0)->openStart);
    EXPECT_EQ(out[2]->kind, rodGroove);
    EXPECT_DOUBLE_EQ(out[2]->height, 1.0);
}

TEST_F(FalmetFactoryTest, NozzlesPassThroughThePartNodeUnlessSideSupplied) {
    // buildTrees makes one nozzle for node 1; node 77 has no entry in the node set and gives none.
    RodBranchList trees;
    factory.buildTrees(trees);
    ASSERT_EQ(trees.size(), 1u);
    CRodBranch& nozzle = *trees[0];
    EXPECT_EQ(nozzle.kind, rodNozzle);
    EXPECT_EQ(nozzle.supplyNode, 1u);
    EXPECT_DOUBLE_EQ(nozzle.width, 9.0);
    // The nozzle is 9.0 wide, and its start x of 0.5 and end y of 4.5 both lie 4.5, half that
    // width, from node 1 at (5, 0).
    EXPECT_DOUBLE_EQ(node(nozzle.startNode).x, 0.5);
    EXPECT_DOUBLE_EQ(node(nozzle.endNode).y, 4.5);
    // Without side supply the nozzle is split at the part node into two leaves that meet at node
    // 1.
    ASSERT_EQ(nozzle.leaves.size(), 2u);
    EXPECT_EQ(nozzle.leafAt(0)->endNode, 1u);
    EXPECT_EQ(nozzle.leafAt(1)->startNode, 1u);

    // With side supply the nozzle stays one leaf; RodTreeTest shows the part node being joined at
    // the nozzle's nearest end instead.
    factory.sideSupply = true;
    RodBranchList sideSupplied;
    factory.buildTrees(sideSupplied);
    EXPECT_EQ(sideSupplied[0]->leaves.size(), 1u);
}

// Pitch 2 and area size 10: chords at dx = 1, 3 and 5 on each side of the node.
TEST_F(FalmetFactoryTest, GetoverChordsAroundPartNodes) {
    getover = {true, 2.0, 10.0, 1.0, 0.5};
    RodBranchList trees;
    factory.addGetoverChords(getover, trees);
    // Node 1 at x = 5 gets chords at x = 6, 8 and 10, then 4, 2 and 0: the side of larger x first,
    // each side from the node outward.
    ASSERT_EQ(trees.size(), 6u);
    const double xs[] = {6, 8, 10, 4, 2, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(node(trees[i]->startNode).x, xs[i]);
        EXPECT_EQ(trees[i]->kind, rodGetover);
        // Both ends of every chord are open.
        EXPECT_TRUE(trees[i]->leafAt(0)->openStart && trees[i]->leafAt(0)->openEnd);
    }
    // The chords lie in a circle of radius 5, half the area size, so the chord at dx = 1 starts at
    // y = -sqrt(25 - 1), about -4.899.
    EXPECT_DOUBLE_EQ(node(trees[0]->startNode).y, -std::sqrt(25.0 - 1.0));
    // The chord at dx = 5 still gets two consecutive node ids, although its ends coincide.
    EXPECT_EQ(trees[2]->startNode + 1, trees[2]->endNode);
    EXPECT_DOUBLE_EQ(node(trees[2]->endNode).y, 0.0); // the chord at the rim has length 0
}

TEST_F(FalmetFactoryTest, NonPositivePitchSkipsTheChords) {
    for (double pitch : {0.0, -1.0}) {
        getover = {true, pitch, 10.0, 1.0, 0.5};
        RodBranchList trees;
        ConsoleCapture console;
        factory.addGetoverChords(getover, trees);
        EXPECT_TRUE(trees.empty());
        // rfind from position 0 can only match at the start, so this checks that the console text
        // begins with the warning prefix, spelled as the code prints it.
        EXPECT_EQ(console.text().rfind("Warnning : ", 0), 0u);
    }
}

// A small window with two grooves, one of each pad, and a nozzle on the part node (5, 0).
TEST_F(FalmetFactoryTest, BuildsTheNetworkOfASmallWindow) {
    addInlets(0.001);
    RodBranchList trees;
    factory.buildTrees(trees);
    // Capture starts after buildTrees, so the text holds only what buildNetwork prints.
    ConsoleCapture console;
    ASSERT_TRUE(factory.buildNetwork(trees, {{-20, 0, 20, 0, 1.5, 1.5, false, false}},
                                     {{0, -5, 0, 20, 2.0, 1.0, false, false}}, getover, heights,
                                     false, window));
    EXPECT_EQ(console.text(), "**** Build Elements...Cutting ( 0 / 2 )\nDone.\n");
    // buildNetwork takes the trees out of the list it is given.
    EXPECT_TRUE(trees.empty());
    // Pad 1's groove (node 4 at x = 10 to node 5 at x = -10) meets the nozzle at the part
    // node and pad 2's groove at a new node 8; the nozzle's two pieces and pad 2's two pieces
    // follow.
    EXPECT_EQ(nodeCount(model), 8u);
    EXPECT_NEAR(node(8).x, 0.0, 1e-6);
    EXPECT_NEAR(node(8).y, 0.0, 1e-6);
    // Seven elements: three for pad 1's groove, split twice, and two each for the nozzle and pad
    // 2's groove.
    EXPECT_EQ(elementCount(model), 7u);
    EXPECT_EQ(rodNodes(model, 1), (std::vector<unsigned>{4, 1}));
    EXPECT_EQ(rodNodes(model, 2), (std::vector<unsigned>{1, 8}));
    EXPECT_EQ(rodNodes(model, 3), (std::vector<unsigned>{8, 5}));
    EXPECT_EQ(rodNodes(model, 4), (std::vector<unsigned>{2, 1}));
    EXPECT_EQ(rodNodes(model, 5), (std::vector<unsigned>{1, 3}));
    EXPECT_EQ(node(1).flags & 0x10, 0x10);
    const CShapeExtra* section = model.condition.shapeExtras.find(1);
    // Worked: element 1 from the 1.5 by 1.5 groove has value3 = 2.25 / 1000 = 0.00225.
    EXPECT_DOUBLE_EQ(section->value3, 1.5 * 1.5 / 1000.0);
}

// The pads' grooves in group order, with their end points by the group's mode and their
// section and end flags; through buildElements the same network as above comes out.
TEST_F(FalmetFactoryTest, GroovesOfThePadsByTheirGroups) {
    CPolishPad pad1, pad2;
    // In the group's default mode the group's length sets the groove's ends: length 20 gives x =
    // -20 and x = 20.
    CMizoGroup* centred = pad1.addGroup();
    centred->length = 20.0;
    CMizo groove;
    groove.width = 1.5;
    groove.height = 1.5;
    centred->grooves.push_back(groove);
    CMizoGroup* segments = pad2.addGroup();
    // In startAndEndMode the groove runs from its own x and y to endY, so y2 comes out as 20.
    segments->mode = CMizoGroup::startAndEndMode;
    groove.x = 0.0;
    groove.y = -5.0;
    groove.endY = 20.0;
    groove.width = 2.0;
    groove.height = 1.0;
    // flag2 comes out as the groove's open end, while its open start stays false.
    groove.flag2 = true;
    segments->grooves.push_back(groove);

    const std::vector<Groove> first = CWebtubeFactoryFalmet::groovesOf(pad1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_DOUBLE_EQ(first[0].x1, -20.0);
    EXPECT_DOUBLE_EQ(first[0].x2, 20.0);
    const std::vector<Groove> second = CWebtubeFactoryFalmet::groovesOf(pad2);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_DOUBLE_EQ(second[0].y2, 20.0);
    EXPECT_TRUE(second[0].openEnd);
    EXPECT_FALSE(second[0].openStart);

    addInlets(0.001);
    RodBranchList trees;
    factory.buildTrees(trees);
    ConsoleCapture console;
    // buildElements with these pads builds the same 8-node network that buildNetwork builds from
    // the matching Groove lists in BuildsTheNetworkOfASmallWindow.
    ASSERT_TRUE(factory.buildElements(trees, pad1, pad2, getover, heights, false, window));
    EXPECT_EQ(nodeCount(model), 8u);
    EXPECT_EQ(rodNodes(model, 1), (std::vector<unsigned>{4, 1}));
}

TEST_F(FalmetFactoryTest, WithoutAHeaderNoTubeIsBuilt) {
    // No inlets are added, so there is no header value.
    RodBranchList trees;
    factory.buildTrees(trees);
    ConsoleCapture console;
    EXPECT_FALSE(factory.buildNetwork(trees, {{-20, 0, 20, 0, 1.5, 1.5, false, false}}, {}, getover,
                                      heights, false, window));
    EXPECT_NE(console.text().find("Error : "), std::string::npos);
    EXPECT_EQ(elementCount(model), 0u);
    // Even when buildNetwork fails, the trees are taken out of the list.
    EXPECT_TRUE(trees.empty());
}

TEST_F(FalmetFactoryTest, ReadsTheCuttingWindow) {
    // The <solver> block ahead of the window is passed over; the window has angle 12.5 and a 3 by
    // 2 table whose rows become nodes 1 to 3.
    ScratchFile file("<solver>\n</solver>\n<cutting_window>\nangle = 12.5\nname = w\nrow = 3\n"
                     "col = 2\n<data>\n-1.5, 2\n7\n3, -4\n</data>\n</cutting_window>\n");
    // A row with one value is inside the two-column table: its y reads as 0.
    CTextFileReader reader;
    ASSERT_TRUE(reader.open(file.path()));
    CCuttingWindow read;
    ASSERT_TRUE(factory.read(&reader, &read));
    // read leaves the reader at line number 1.
    EXPECT_EQ(reader.lineNumber(), 1);
    EXPECT_DOUBLE_EQ(read.angle, 12.5);
    ASSERT_NE(read.nodes.find(3), nullptr);
    EXPECT_DOUBLE_EQ(read.nodes.find(2)->x, 7.0);
    EXPECT_DOUBLE_EQ(read.nodes.find(2)->y, 0.0);
    float rect[4] = {};
    // Bounds from nodes (-1.5, 2), (7, 0) and (3, -4): left is the least x, top the greatest y,
    // right the greatest x, bottom the least y.
    ASSERT_TRUE(getWindowBounds(read, rect));
    EXPECT_EQ(rect[0], -1.5f);
    EXPECT_EQ(rect[1], 2.0f);
    EXPECT_EQ(rect[2], 7.0f);
    EXPECT_EQ(rect[3], -4.0f);

    // One column and no angle line: read still returns true, but it puts two errors in the pane
    // and one on the console, and the window gets no bounds.
    ScratchFile narrow("<cutting_window>\nname = w\nrow = 2\ncol = 1\n<data>\n1\n2\n</data>\n"
                       "</cutting_window>\n");
    ASSERT_TRUE(reader.open(narrow.path()));
    CCuttingWindow empty;
    RecordingSink sink;
    CPostMessage* kept = messageSink;
    // messageSink is swapped for a recording one and restored right after the read, so later code
    // keeps the old sink.
    messageSink = &sink;
    ConsoleCapture console;
    EXPECT_TRUE(factory.read(&reader, &empty));
    messageSink = kept;
    EXPECT_EQ(sink.pane, L"\nError : failure to read <cutting window>.\nError : failure to read "
                         L"<cutting window>.");
    EXPECT_EQ(console.text(), "Error : could not read angle in <cutting_window>.\n");
    EXPECT_EQ(getWindowBounds(empty, rect), false);

    // A corner or an angle that is no finite number is refused as an unreadable one is.
    ScratchFile infinite("<cutting_window>\nangle = 1e999\nname = w\nrow = 2\ncol = 2\n<data>\n"
                         "1, inf\n3, -4\n</data>\n</cutting_window>\n");
    // 1e999 overflows to infinity when read.
    ASSERT_TRUE(reader.open(infinite.path()));
    CCuttingWindow refused;
    messageSink = &sink;
    EXPECT_TRUE(factory.read(&reader, &refused));
    messageSink = kept;
    // The sink and the console keep their earlier text, so each now holds the previous messages
    // plus the new ones; the pane's new line names the row with "inf".
    EXPECT_EQ(sink.pane, L"\nError : failure to read <cutting window>.\nError : failure to read "
                         L"<cutting window>.\nError : failure to read <cutting window>. Row 1: "
                         L"\"inf\" is not a finite number.");
    EXPECT_EQ(console.text(), "Error : could not read angle in <cutting_window>.\n"
                              "Error : could not read angle in <cutting_window>.\n");
    ASSERT_NE(refused.nodes.find(1), nullptr);
    // The refused row is skipped and the next one, (3, -4), becomes node 1, so no node 2 exists.
    EXPECT_EQ(refused.nodes.find(1)->x, 3.0);
    EXPECT_EQ(refused.nodes.find(2), nullptr);

    ScratchFile none("<solver>\n</solver>\n");
    ASSERT_TRUE(reader.open(none.path()));
    // A file with no <cutting_window> block makes read return false.
    EXPECT_FALSE(factory.read(&reader, &read));
}

} // namespace
