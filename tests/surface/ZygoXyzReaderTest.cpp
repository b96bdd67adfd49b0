/*
 * Tests the reader that turns Zygo XYZ map text into a model. Each test builds the text with
 * zygoMap, writes it to a scratch file and reads it through CZygModelCreator. It then checks the
 * nodes, the "z" value set, the quad elements and the element list of the component the reader
 * adds. Pixels take node ids in line order and are placed at their pixel numbers times the camera
 * resolution times 1000. Quads join four neighbouring pixels that all hold a height.
 */
#include "support/ConsoleCapture.h"
#include "support/ScratchFile.h"
#include "surface/ZygoText.h"

#include "foundation/MissingValue.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/values/CAutoFloatValueSet.h"
#include "model/values/CValueSetCollection.h"
#include "surface/CZygModelCreator.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <vector>

namespace {

// The scratch file is removed when this returns, so the whole read must finish inside the call;
// setFileName is given the same path that is read.
std::unique_ptr<CModel> readMap(CZygModelCreator& creator, const std::string& text) {
    const ScratchFile file(text, L"map.zyg");
    creator.setFileName(file.path());
    return creator.readSingleMap(file.path());
}

// Uses a creator with default settings, so heights get the default factor that the first test pins
// at 5000.
std::unique_ptr<CModel> readMap(const std::string& text) {
    CZygModelCreator creator;
    return readMap(creator, text);
}

// Returns an empty list when the element is missing or is not a four-node element, so a comparison
// fails instead of dereferencing null.
std::vector<unsigned> quadNodes(CModel& model, unsigned elementId) {
    CElement* quad = model.getElementSet()->find(elementId);
    if (quad == nullptr || quad->code() != 4) {
        return {};
    }
    return {quad->nodes[0], quad->nodes[1], quad->nodes[2], quad->nodes[3]};
}

// Reads the raw height kept in the "z" value set, not the scaled node z; the -1 start is what
// comes back, flagged by the expectation, if the id has no value.
double heightOf(CModel& model, unsigned id) {
    double value = -1.0;
    EXPECT_TRUE(static_cast<CFloatValueSet*>(model.findValueSet(L"z"))->getValue(id, value));
    return value;
}

// The first child of the component group is taken to be the component the reader made; its element
// ids are the quads it listed.
std::vector<unsigned> listedElements(CModel& model) {
    auto* component = static_cast<CComponentEntity*>(model.componentGroup->childAt(0));
    return *component->elementIds;
}

} // namespace

TEST(ZygoXyzReader, ReadsPixelsIntoNodesHeightsAndQuadsOfTheRaster) {
    const std::unique_ptr<CModel> model =
        readMap(zygoMap("0 0 3 2", "0 0 0.5\n1 0 0.25\n2 0 -0.125\n0 1 1\n1 1 2\n2 1 3\n"));
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->name.ends_with(L"-map")) << model->name;
    CNodeSet& nodes = *model->getNodeSet();
    // Six pixels take ids 1 to 6, and end() is one past the last id.
    ASSERT_EQ(nodes.end(), 7u);
    // Node 6 is pixel (2, 1): x = 2 * 0.0000630 * 1000 = 0.126, y = 0.063.
    EXPECT_FLOAT_EQ(nodes.find(6)->x, 2 * 0.063f);
    EXPECT_FLOAT_EQ(nodes.find(6)->y, 0.063f);
    // Node 3 is pixel (2, 0), whose height -0.125 is scaled by 5000 into z, while the value set
    // keeps 0.25 unscaled for node 2.
    EXPECT_DOUBLE_EQ(nodes.find(3)->z, -0.125 * 5000.0);
    EXPECT_DOUBLE_EQ(heightOf(*model, 2), 0.25);
    // Corners run (0,0), (1,0), (1,1), (0,1), which for a raster three wide are ids 1, 2, 5, 4.
    EXPECT_EQ(quadNodes(*model, 1), (std::vector<unsigned>{1, 2, 5, 4}));
    EXPECT_EQ(quadNodes(*model, 2), (std::vector<unsigned>{2, 3, 6, 5}));
    EXPECT_EQ(listedElements(*model), (std::vector<unsigned>{1, 2}));
    EXPECT_NEAR(model->mapResolution, 0.000063, 1e-11);
}

TEST(ZygoXyzReader, PixelsOnTheCameraResolutionAndTheirPlace) {
    // The header origin 10 20 does not shift the place: pixel (10, 20) lands at 10 * 0.063 = 0.63
    // and 20 * 0.063 = 1.26.
    const std::unique_ptr<CModel> model = readMap(zygoMap("10 20 1 1", "10 20 1\n"));
    ASSERT_NE(model, nullptr);
    EXPECT_NEAR(model->getNodeSet()->find(1)->x, 0.63, 1e-6);
    EXPECT_NEAR(model->getNodeSet()->find(1)->y, 1.26, 1e-6);
}

TEST(ZygoXyzReader, NoDataPixelIsAMissingHeightAndNoCellTouchingItIsMade) {
    // Pixel (1, 0) is missing: cells 1 and 2 touch it, cell 3 does not and keeps its id.
    const std::unique_ptr<CModel> model = readMap(
        zygoMap("0 0 4 2", "0 0 1\n1 0 No Data\n2 0 1\n3 0 1\n0 1 1\n1 1 1\n2 1 1\n3 1 1\n"));
    ASSERT_NE(model, nullptr);
    // A "No Data" pixel still gets a node at z 0, while its value set entry holds the
    // missing-value bit pattern.
    EXPECT_EQ(model->getNodeSet()->find(2)->z, 0.0);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(heightOf(*model, 2)), missingValueBits);
    EXPECT_EQ(listedElements(*model), (std::vector<unsigned>{3}));
    // Cell 3 joins pixels (2,0), (3,0), (3,1), (2,1); the missing pixel still took id 2, so these
    // are ids 3, 4, 8, 7.
    EXPECT_EQ(quadNodes(*model, 3), (std::vector<unsigned>{3, 4, 8, 7}));
}

TEST(ZygoXyzReader, ThirdFieldOtherThanNoIsAHeight) {
    // Only a third field of "No" marks a missing pixel; "Nothing" reads as a height of 0.
    const std::unique_ptr<CModel> model = readMap(zygoMap("0 0 1 1", "0 0 Nothing\n"));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(heightOf(*model, 1), 0.0);
}

TEST(ZygoXyzReader, LinesWithoutThreeFieldsTakeNoIdAndKeepTheRaster) {
    const std::unique_ptr<CModel> model =
        readMap(zygoMap("0 0 2 2", "0 0 1\n\n1 0 1\n7 8\n0 1 1\n   \n1 1 1\n"));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getNodeSet()->end(), 5u);
    EXPECT_EQ(quadNodes(*model, 1), (std::vector<unsigned>{1, 2, 4, 3}));
}

// The raster runs from the first line's pixel, whatever origin the header names.
TEST(ZygoXyzReader, PixelNumbersNeedNotStartAtTheHeaderOrigin) {
    // Pixels -1 and 0 lie before the header origin 100 200, yet the first line's pixel starts the
    // raster.
    const std::unique_ptr<CModel> model =
        readMap(zygoMap("100 200 2 2", "-1 -1 1\n0 -1 1\n-1 0 1\n0 0 1\n"));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(quadNodes(*model, 1), (std::vector<unsigned>{1, 2, 4, 3}));
}

TEST(ZygoXyzReader, RasterWithMissingLinesJoinsOnlyTrueNeighbours) {
    // 3 x 3 without pixel (2, 0): the lines after it are not where counting would put them.
    const std::unique_ptr<CModel> model =
        readMap(zygoMap("0 0 3 3", "0 0 1\n1 0 1\n0 1 1\n1 1 1\n2 1 1\n0 2 1\n1 2 1\n2 2 1\n"));
    ASSERT_NE(model, nullptr);
    CNodeSet& nodes = *model->getNodeSet();
    const std::vector<unsigned> elements = listedElements(*model);
    // With (2,0) missing, cell (1,0) loses a corner and cells (0,0), (0,1) and (1,1) remain.
    ASSERT_EQ(elements.size(), 3u);
    for (unsigned id : elements) {
        const std::vector<unsigned> corners = quadNodes(*model, id);
        ASSERT_EQ(corners.size(), 4u);
        const CNode& c0 = *nodes.find(corners[0]);
        const CNode& c2 = *nodes.find(corners[2]);
        // Opposite corners exactly one pixel apart in x and y show that no quad joins pixels that
        // only line counting would make neighbours.
        EXPECT_NEAR(c2.x - c0.x, 0.063, 1e-6) << "element " << id;
        EXPECT_NEAR(c2.y - c0.y, 0.063, 1e-6) << "element " << id;
    }
    EXPECT_EQ(quadNodes(*model, elements[0]), (std::vector<unsigned>{1, 2, 4, 3}));
}

// The walk covers the lines read, never the header's raster as such.
TEST(ZygoXyzReader, HeaderSizesThatDoNotFitTheDataCostOnlyTheirLines) {
    struct Case {
        const char* line4;
        const char* data;
        unsigned nodeEnd;
        std::size_t quads;
    };
    // Zero or one in a header size leaves no cell, and sizes of 4000000000 lie far beyond the
    // lines given; each case still yields only the nodes and quads of its data lines.
    const Case cases[] = {
        {"0 0 0 2", "0 0 1\n1 0 1\n", 3, 0},
        {"0 0 2 0", "0 0 1\n1 0 1\n", 3, 0},
        {"0 0 1 2", "0 0 1\n0 1 1\n", 3, 0},
        {"0 0 2 4000000000", "0 0 1\n1 0 1\n", 3, 0},
        {"0 0 4000000000 4000000000", "0 0 1\n1 0 1\n0 1 1\n1 1 1\n", 5, 1},
        {"0 0 4000000000 2", "0 0 1\n1 0 1\n2 0 1\n", 4, 0},
    };
    for (const Case& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        const std::unique_ptr<CModel> model = readMap(zygoMap(c.line4, c.data));
        ASSERT_NE(model, nullptr) << c.line4;
        EXPECT_EQ(model->getNodeSet()->end(), c.nodeEnd) << c.line4;
        EXPECT_EQ(listedElements(*model).size(), c.quads) << c.line4;
        // Fails if a read takes five seconds, so the reader's work must follow the lines read
        // rather than the header's width times height.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.line4;
    }
}

TEST(ZygoXyzReader, CameraResolutionThatCannotBeReadRefusesTheMap) {
    struct Case {
        const char* line8Tail;
        const char* message;
    };
    const Case cases[] = {
        {"abc", "Error : could not read a camera resolution.\n"},
        {"0", "Error : could not read a camera resolution.\n"},
        // It would mirror the map onto the other side of its origin.
        {"-0.0000630",
         "Error : the camera resolution \"-0.0000630\" on line 8 of the header is negative.\n"},
    };
    for (const Case& c : cases) {
        ConsoleCapture console;
        CZygModelCreator creator;
        // Set beforehand so the test can see that a refused resolution resets it to 0.
        creator.resolution = 7.0f;
        EXPECT_EQ(readMap(creator, zygoMap("0 0 1 1", "0 0 1\n", c.line8Tail)), nullptr);
        EXPECT_EQ(console.text(), c.message);
        // A zero, unreadable or negative resolution clears the creator's resolution as well as
        // refusing the map.
        EXPECT_EQ(creator.resolution, 0.0f);
    }
    // Line 8 with six fields, or a header that ends early: refused without a message.
    const std::string shortLine8 = "a\nb\nc\n0 0 1 1\ne\nf\ng\n0 0.5 6.328e-007 0 1 0\n";
    for (const std::string& text : {shortLine8, std::string("a\nb\nc\n0 0 1 1\n")}) {
        ConsoleCapture console;
        CZygModelCreator creator;
        creator.resolution = 7.0f;
        EXPECT_EQ(readMap(creator, text), nullptr);
        EXPECT_EQ(console.text(), "");
        // Both texts are refused before the resolution is touched, so the 7 set above stays.
        EXPECT_EQ(creator.resolution, 7.0f);
    }
}

// A height that no finite number holds, or that the height factor takes beyond one, is no
// measurement: its pixel is "No Data", and one line counts them.
TEST(ZygoXyzReader, PixelsWithoutAFiniteHeightAreNoData) {
    ConsoleCapture console;
    const std::unique_ptr<CModel> model =
        readMap(zygoMap("0 0 5 1", "0 0 1\n1 0 1e39\n2 0 -inf\n3 0 nan\n4 0 Nothing\n"));
    ASSERT_NE(model, nullptr);
    for (unsigned id : {2u, 3u, 4u}) {
        EXPECT_EQ(model->getNodeSet()->find(id)->z, 0.0) << id;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(heightOf(*model, id)), missingValueBits) << id;
    }
    EXPECT_EQ(heightOf(*model, 1), 1.0);
    EXPECT_EQ(heightOf(*model, 5), 0.0);
    // One warning line counts the three pixels and names the file between the quotes.
    EXPECT_TRUE(console.text().starts_with("Warnning : 3 pixels of \"")) << console.text();
    EXPECT_TRUE(console.text().ends_with("\" give no finite height; they are read as No Data.\n"));

    CZygModelCreator creator;
    // A height of 1 times this factor gives no finite float, so even a plain height becomes No
    // Data.
    creator.magnificationZ = 1e300; // no 32-bit float holds it
    const std::unique_ptr<CModel> flat = readMap(creator, zygoMap("0 0 1 1", "0 0 1\n"));
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->getNodeSet()->find(1)->z, 0.0);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(heightOf(*flat, 1)), missingValueBits);
}

// A pixel size near the top of single precision (3e38 mm) leaves columns 0 and 1 a place and
// none to column 2: its pixels are dropped and counted in the same line as the heights.
TEST(ZygoXyzReader, PixelsWithoutAFinitePlaceAreDroppedAndCounted) {
    ConsoleCapture console;
    // A resolution of 3e35 gives a pixel size of 3e38 mm, so column 2 would lie at 6e38, beyond
    // float range.
    const ScratchFile file(
        zygoMap("0 0 3 2", "0 0 1\n1 0 inf\n2 0 1\n0 1 1\n1 1 1\n2 1 nan\n", "3e35"), L"map.zyg");
    // The creator is built here rather than through readMap because the expected message needs
    // file.utf8Path().
    CZygModelCreator creator;
    creator.setFileName(file.path());
    const std::unique_ptr<CModel> model = creator.readSingleMap(file.path());
    ASSERT_NE(model, nullptr);
    for (unsigned id : {1u, 2u, 4u, 5u}) {
        EXPECT_NE(model->getNodeSet()->find(id), nullptr) << id;
    }
    EXPECT_EQ(model->getNodeSet()->find(3), nullptr);
    EXPECT_EQ(model->getNodeSet()->find(6), nullptr);
    // Pixel (1,0) is the one counted for its infinite height; (2,1) is nan but already dropped for
    // its place, so it counts only among the two dropped pixels.
    EXPECT_EQ(console.text(), "Warnning : 1 pixels of \"" + file.utf8Path() +
                                  "\" give no finite height; they are read as No Data. 2 pixels "
                                  "lie at no finite place; they are dropped.\n");
}

TEST(ZygoXyzReader, LinesAfterTheEndMarkAreNotRead) {
    // The line after the closing "#" would add a node; end() staying at 3 shows it is not read.
    const std::unique_ptr<CModel> model = readMap(zygoMap("0 0 2 1", "0 0 1\n1 0 1\n") + "5 5 5\n");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getNodeSet()->end(), 3u);
}

TEST(ZygoXyzReader, WindowDropsPixelsButTheirIdsAndCopiesStay) {
    CModel model(L"m");
    auto* heights = new CAutoFloatValueSet(L"z");
    model.getValueSetCollection()->add(heights);
    // The hundred nodes already present make the reader's ids start at 101.
    for (unsigned id = 1; id <= 100; ++id) {
        model.getNodeSet()->add(id, CNode(id, 0, 0, 0));
    }
    CBranchGroup scratch(L"notuse");
    scratch.setNodeSet(std::make_unique<CNodeSet>());
    CZygMapPlacement placement;
    placement.xMax = 0.1f; // keeps column 0 and 1 (x 0.063), drops column 2 (x 0.126)
    placement.copyTarget = &scratch;
    CZygModelCreator creator;
    const ScratchFile file(zygoMap("0 0 3 2", "0 0 1\n1 0 1\n2 0 1\n0 1 1\n1 1 1\n2 1 No Data\n"));
    // The reader is given the model's group, height set, element set and node set directly, with
    // the placement and a new component; a null result would mean it refused the map.
    ASSERT_NE(creator.readZygoXyz(
                  file.path(),
                  {model.componentGroup, heights, model.getElementSet(), model.getNodeSet()},
                  placement, std::make_unique<CComponentEntity>(L"c")),
              nullptr);
    EXPECT_EQ(model.getNodeSet()->find(103), nullptr);
    // Id 103, pixel (2,0), is dropped by the window but not reused: pixel (0,1) still takes 104.
    EXPECT_NE(model.getNodeSet()->find(104), nullptr);
    // The copy holds every measured pixel, dropped or not, but not the "No Data" one.
    EXPECT_NE(scratch.nodeSet->find(103), nullptr);
    EXPECT_EQ(scratch.nodeSet->find(106), nullptr);
    auto* component = static_cast<CComponentEntity*>(model.componentGroup->childAt(0));
    EXPECT_EQ(*component->elementIds, (std::vector<unsigned>{1}));
    // Only cell (0,0) to (1,1) keeps all four corners inside the window: ids 101, 102, 105, 104.
    EXPECT_EQ(quadNodes(model, 1), (std::vector<unsigned>{101, 102, 105, 104}));
}
