/*
 * Tests the ASF reader, which turns the frames of an ASCII data file into nodes, quads joining
 * neighbouring frames, one component holding those quads and a "Value" result per node. Frame
 * index gives a node's x, row gives y, and the reading gives both the value and z. The tests cover
 * the ROWS header, CR LF input, the stop at "@@", the refusal of quads whose corners were never
 * made, a new band every 1500 frames and the integer conversion done by readingOf.
 */
#include "formats/results/CAsfModelCreator.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/values/CFloatValueSet.h"
#include "model/values/CValueSetCollection.h"
#include "support/ScratchFile.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// The scratch file exists only inside this function, so the returned model must not need it
// afterwards.
std::unique_ptr<CModel> readAsf(const std::string& text) {
    ScratchFile file(text, L"press.asf");
    CAsfModelCreator creator(file.path());
    return creator.createModel();
}

// Gives the four corner node ids of element id, or an empty vector if there is no such element.
std::vector<unsigned> quad(const CModel& model, unsigned id) {
    const CElement* element = model.getElementSet()->find(id);
    if (element == nullptr)
        return {};
    return std::vector<unsigned>(element->nodes, element->nodes + 4);
}

// Assumes the reader puts its quads in a component that is the first child of componentGroup.
std::vector<unsigned> pressIds(const CModel& model) {
    return *dynamic_cast<CComponentEntity&>(*model.componentGroup->childAt(0)).elementIds;
}

// With ROWS 3, frame 1's four lines yield three readings: 7, 0 and 4294967295. Frame 2 yields 5, 0
// and 2. Frame 3 follows "@@" and is never read.
const char* twoFrames = "ASCII DATA FILE\n"
                        "ROWS 3 extra\n"
                        "COLS 1\n"
                        "Frame 1\n"
                        "7.9\n"
                        "\n"
                        "  abc\n"
                        "-1,2\n"
                        "Frame 2 of 2\n"
                        "5,6,7\n"
                        "1e30\n"
                        "2\n"
                        "@@\n"
                        "Frame 3\n"
                        "9\n";

TEST(CAsfModelCreator, LaysFramesSideBySideAsQuadsWithTheirReadings) {
    // The second pass replaces every LF with CR LF, and every check must still hold.
    for (const bool crLf : {false, true}) {
        std::string text = twoFrames;
        if (crLf) {
            text.clear();
            for (const char* c = twoFrames; *c != '\0'; ++c)
                text += *c == '\n' ? std::string("\r\n") : std::string(1, *c);
        }
        const auto model = readAsf(text);
        ASSERT_NE(model, nullptr);
        EXPECT_TRUE(model->hasResults);
        // end() is one past the highest node id, so 7 means nodes 1 to 6, three per frame.
        ASSERT_EQ(model->getNodeSet()->end(), 7u) << "lines after @@ are never read";
        const CNode& fifth = *model->getNodeSet()->find(5);
        EXPECT_EQ(fifth.x, 1.0);
        EXPECT_EQ(fifth.y, 1.0);
        const auto& values = dynamic_cast<const CFloatValueSet&>(
            *model->getValueSetCollection()->findByName(L"Value"));
        // Truncated readings kept modulo 2^32; no number reads 0, and so does one beyond any
        // integer.
        const double expected[] = {7, 0, 4294967295.0, 5, 0, 2};
        for (unsigned n = 1; n <= 6; ++n)
            EXPECT_EQ(values.valueAt(n), expected[n - 1]) << n;
        EXPECT_EQ(model->getNodeSet()->find(3)->z, 4294967295.0);
        // Quad 1 joins rows 0 and 1 of frame 1 (nodes 1, 2) with the same rows of frame 2 (nodes
        // 4, 5), in the order 1, 4, 5, 2.
        EXPECT_EQ(quad(*model, 1), (std::vector<unsigned>{1, 4, 5, 2}));
        EXPECT_EQ(quad(*model, 2), (std::vector<unsigned>{2, 5, 6, 3}));
        EXPECT_EQ(pressIds(*model), (std::vector<unsigned>{1, 2}));
    }
}

// A ROWS value larger than the frames would join nodes that were never made: no quad is
// made instead, where the corners would fall below node 1.
TEST(CAsfModelCreator, MakesNoQuadWhoseCornersDoNotExist) {
    // Each frame holds three readings, so ROWS 5 points past the nodes, and a negative or
    // oversized ROWS must not produce quads either. Only the six nodes are made.
    for (const char* rows : {"ROWS 5\n", "ROWS -4\n", "ROWS 99999999999\n"}) {
        const auto model = readAsf(std::string(rows) + "Frame 1\n1\n2\n3\nFrame 2\n4\n5\n6\n");
        ASSERT_NE(model, nullptr) << rows;
        EXPECT_EQ(model->getNodeSet()->end(), 7u) << rows;
        EXPECT_TRUE(pressIds(*model).empty()) << rows;
    }
    // Without ROWS each quad repeats the line below.
    const auto model = readAsf("Frame 1\n1\n2\nFrame 2\n3\n4\n");
    // Two frames of two lines give nodes 1 to 4.
    EXPECT_EQ(quad(*model, 1), (std::vector<unsigned>{3, 3, 4, 4}));
}

// With ROWS 1 each frame makes one node, so node n belongs to frame n.
TEST(CAsfModelCreator, StartsANewBandEvery1500Frames) {
    std::string text = "ROWS 1\nFrame 1\n";
    for (int f = 1; f <= 1501; ++f)
        text += (f > 1 ? "Frame " + std::to_string(f) + "\n" : std::string()) + "1\n";
    const auto model = readAsf(text);
    ASSERT_NE(model, nullptr);
    // Frames 1 to 1500 take x from 0 to 1499. Frame 1501 starts over at x 0 with y moved to 300.
    const CNode& last = *model->getNodeSet()->find(1501);
    EXPECT_EQ(last.x, 0.0);
    EXPECT_EQ(last.y, 300.0);
    EXPECT_EQ(model->getNodeSet()->find(1500)->x, 1499.0);
}

// Readings are truncated to integers and kept modulo 2^32. "-7.9" becomes -7, which is 4294967296
// - 7 = 4294967289. "4294967297" is 2^32 + 1, which gives 1. Values past the 64-bit range,
// infinities, NaN and hex text all give 0.
TEST(CAsfModelCreator, ConvertsReadingsWithoutUndefinedBehaviour) {
    const struct {
        const char* line;
        double reading;
    } cases[] = {{"-7.9", 4294967289.0}, {"4294967297", 1.0}, {"9.3e18", 0.0}, {"-1e300", 0.0},
                 {"1e999", 0.0},         {"nan", 0.0},        {"inf", 0.0},    {"0x10", 0.0}};
    for (const auto& c : cases)
        EXPECT_EQ(CAsfModelCreator::readingOf(c.line), c.reading) << c.line;
}

} // namespace
