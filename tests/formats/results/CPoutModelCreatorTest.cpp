/*
 * Tests for CPoutModelCreator, which builds a result model from a file of binary blocks. Each test
 * lays out blocks with block(), writes them to a scratch file and reads them back through
 * openPout(), which keeps the model, the console text and the file's path. The tests then check
 * the value sets, the grid, and the exact warning or error lines for blocks that are cut short or
 * whose counts no file could hold.
 */
#include "formats/results/CPoutModelCreator.h"
#include "formats/results/ResultTestSupport.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/values/CStaticFloatValueSet.h"
#include "model/values/CValueSetCollection.h"
#include "support/ConsoleCapture.h"
#include "support/LittleEndianBytes.h"
#include "support/ScratchFile.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using result_test::valuesOf;

// Lays out one block: the name padded to 64 bytes, width and height as float64, columns and rows
// as int32, then each value as float64. The header is therefore 64 + 8 + 8 + 4 + 4 = 88 bytes, and
// each value adds 8.
std::string block(const std::string& name, double width, double height, std::int32_t columns,
                  std::int32_t rows, const std::vector<double>& values) {
    LittleEndianBytes bytes;
    bytes.text(name, 64).float64(width).float64(height).int32(columns).int32(rows);
    for (double value : values)
        bytes.float64(value);
    return bytes.bytes();
}

// What one read leaves behind: the model (null when none is made), everything written to the
// console during the read, and the file's UTF-8 path for filling into expected messages.
struct Opened {
    std::unique_ptr<CModel> model;
    std::string messages;
    std::string path;
};

// The creator lives in an inner scope, so it is destroyed before the console text is taken.
// Anything it writes up to and through its destruction is therefore in messages. The path is read
// while the scratch file still exists.
Opened openPout(const std::string& bytes) {
    ScratchFile file(bytes, L"grid.pout");
    ConsoleCapture console;
    Opened opened;
    {
        CPoutModelCreator creator(file.path());
        opened.model = creator.createModel();
    }
    opened.messages = console.text();
    opened.path = file.utf8Path();
    return opened;
}

TEST(CPoutModelCreator, MakesOneValueSetPerBlockOnAGridOfTheLastBlock) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The first block's UTF-8 name must come back as the wide name checked below. The second
    // block's values cover large, tiny, infinite and NaN inputs.
    const Opened opened =
        openPout(block("\xe5\x9c\xa7\xe5\x8a\x9b", 1.0, 1.0, 1, 1, {5}) +
                 block("second", 4.0, 6.0, 2, 3, {1, 1e300, -2, 1e-300, HUGE_VAL, nan}));
    ASSERT_NE(opened.model, nullptr);
    EXPECT_TRUE(opened.messages.empty()) << opened.messages;
    const CModel& model = *opened.model;
    EXPECT_TRUE(model.hasResults);
    const CValueSetCollection& sets = *model.getValueSetCollection();
    ASSERT_EQ(sets.count(), 2u);
    EXPECT_EQ(sets.get(0)->name, L"\u5727\u529b");
    EXPECT_EQ(sets.get(0)->location, CValueSet::perElement);
    // Values beyond single precision, or below its smallest normal value, read as 0; a NaN
    // passes.
    const std::vector<double> second = valuesOf(sets.get(1));
    ASSERT_EQ(second.size(), 6u);
    EXPECT_EQ(std::vector<double>(second.begin(), second.begin() + 5),
              (std::vector<double>{1, 0, -2, 0, 0}));
    EXPECT_TRUE(std::isnan(second[5]));
    // The grid of the last block: 2 x 3 cells on 3 x 4 nodes, named after the file.
    const auto& grid = dynamic_cast<const CComponentEntity&>(*model.componentGroup->childAt(0));
    EXPECT_TRUE(grid.name.ends_with(L"-grid"));
    EXPECT_EQ(grid.elementIds->size(), 6u);
    // With 2 columns and 3 rows there are 3 x 4 = 12 nodes. Node 12 is the far corner, at the
    // block's width 4 and height 6.
    EXPECT_EQ(model.getNodeSet()->find(12)->x, 4.0);
    EXPECT_EQ(model.getNodeSet()->find(12)->y, 6.0);
}

// A block the file ends inside keeps what arrived and 0 for the rest, first block or later,
// and says so; reading ends with it.
TEST(CPoutModelCreator, KeepsABlockCutShortWithZerosAndSaysSo) {
    const std::string first = block("first", 1.0, 1.0, 2, 1, {1, 2});
    const struct {
        const char* why;
        std::string bytes;
        std::vector<std::vector<double>> sets;
        std::string message;
    } cases[] = {
        {"a one-block file missing its last two values",
         block("only", 3.0, 2.0, 3, 2, {1, 2, 3, 4}),
         {{1, 2, 3, 4, 0, 0}},
         "block 1 \"only\" of the file \"#\": 4 of its 6 values are read, the rest are 0."},
        {"a later block",
         first + block("cut", 1.0, 1.0, 2, 2, {3, 4, 5}),
         {{1, 2}, {3, 4, 5, 0}},
         "block 2 \"cut\" of the file \"#\": 3 of its 4 values are read, the rest are 0."},
        {"a value cut in its middle",
         first + block("cut", 1.0, 1.0, 2, 1, {3}) + "xxxx",
         {{1, 2}, {3, 0}},
         "block 2 \"cut\" of the file \"#\": 1 of its 2 values are read, the rest are 0."},
    };
    for (const auto& c : cases) {
        const Opened opened = openPout(c.bytes);
        ASSERT_NE(opened.model, nullptr) << c.why;
        const CValueSetCollection& sets = *opened.model->getValueSetCollection();
        ASSERT_EQ(sets.count(), c.sets.size()) << c.why;
        for (unsigned i = 0; i < sets.count(); ++i)
            EXPECT_EQ(valuesOf(sets.get(i)), c.sets[i]) << c.why;
        // The expected line is the shared prefix, then the case's text with '#' replaced by the
        // scratch file's path.
        std::string message = "Warnning : the file ends inside " + std::string(c.message) + "\n";
        message.replace(message.find('#'), 1, opened.path);
        EXPECT_EQ(opened.messages, message) << c.why;
    }
    // The grid follows the block cut short.
    const Opened only = openPout(block("only", 3.0, 2.0, 3, 2, {1, 2, 3, 4}));
    // A 3 x 2 block makes 6 cells with ids 1 to 6, so the element set ends at 7 even though only 4
    // values arrived.
    EXPECT_EQ(only.model->getElementSet()->end(), 7u);
}

// A block whose counts no file of this size could hold is refused with a message before
// anything is made for it; the blocks before it make the model, and without one there is none.
TEST(CPoutModelCreator, RefusesABlockNoFileOfItsSizeHolds) {
    const std::string first = block("first", 1.0, 1.0, 2, 1, {1, 2});
    const struct {
        const char* why;
        std::string block;
        std::string message;
    } cases[] = {
        {"counts beyond 32 bits", block("huge", 1.0, 1.0, 65535, 65535, {1}),
         "Error : block # \"huge\" of the file \"@\" declares 65535 x 65535 cells, which no "
         "file of its size holds; it is not read."},
        {"more values than the whole file", block("big", 1.0, 1.0, 100, 100, {1, 2}),
         "Error : block # \"big\" of the file \"@\" declares 100 x 100 cells, which no file of "
         "its size holds; it is not read."},
        {"negative counts", block("negative", 1.0, 1.0, -2, -3, {1, 2, 3, 4, 5, 6}),
         "Error : block # \"negative\" of the file \"@\" declares -2 x -3 cells, which no file "
         "of its size holds; it is not read."},
        {"a header without a value", block("bare", 1.0, 1.0, 1, 1, {}),
         "Warnning : the file ends before the values of block # \"bare\" of the file \"@\"; it "
         "is not read."},
        {"a header cut short", block("cut", 1.0, 1.0, 1, 1, {}).substr(0, 87),
         "Warnning : the file \"@\" ends inside the header of block #; it is not read."},
    };
    for (const auto& c : cases) {
        // Each bad block is read on its own and after a good one. On its own it is block 1 and no
        // model results; after the good one it is block 2, and the model holds only the first
        // block's values.
        for (const bool alone : {false, true}) {
            const Opened opened = openPout(alone ? c.block : first + c.block);
            std::string message = std::string(c.message) + "\n";
            // '#' takes the block's number and '@' the file's path.
            message.replace(message.find('#'), 1, alone ? "1" : "2");
            message.replace(message.find('@'), 1, opened.path);
            EXPECT_EQ(opened.messages, message) << c.why;
            if (alone) {
                EXPECT_EQ(opened.model, nullptr) << c.why;
                continue;
            }
            ASSERT_NE(opened.model, nullptr) << c.why;
            const CValueSetCollection& sets = *opened.model->getValueSetCollection();
            ASSERT_EQ(sets.count(), 1u) << c.why;
            EXPECT_EQ(valuesOf(sets.get(0)), (std::vector<double>{1, 2})) << c.why;
        }
    }
    // An empty file and a file that does not exist both give no model and print nothing.
    const Opened empty = openPout("");
    EXPECT_EQ(empty.model, nullptr);
    EXPECT_EQ(empty.messages, "");
    CPoutModelCreator missing(L"/nonexistent/grid.pout");
    ConsoleCapture console;
    EXPECT_EQ(missing.createModel(), nullptr);
    EXPECT_TRUE(console.text().empty());
}

} // namespace
