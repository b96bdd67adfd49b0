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

std::string block(const std::string& name, double width, double height, std::int32_t columns,
                  std::int32_t rows, const std::vector<double>& values) {
    LittleEndianBytes bytes;
    bytes.text(name, 64).float64(width).float64(height).int32(columns).int32(rows);
    for (double value : values)
        bytes.float64(value);
    return bytes.bytes();
}

struct Opened {
    std::unique_ptr<CModel> model;
    std::string messages;
};

Opened openPout(const std::string& bytes) {
    ScratchFile file(bytes, L"grid.pout");
    ConsoleCapture console;
    Opened opened;
    {
        CPoutModelCreator creator(file.path());
        opened.model = creator.createModel();
    }
    opened.messages = console.text();
    return opened;
}

TEST(CPoutModelCreator, MakesOneValueSetPerBlockOnAGridOfTheLastBlock) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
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
    EXPECT_EQ(model.getNodeSet()->find(12)->x, 4.0);
    EXPECT_EQ(model.getNodeSet()->find(12)->y, 6.0);
}

// Reading stops at the first block that the file does not hold whole; the blocks before it
// make the model, and a file without one whole block makes none.
TEST(CPoutModelCreator, StopsAtTheFirstBlockTheFileDoesNotHold) {
    const std::string first = block("first", 1.0, 1.0, 2, 1, {1, 2});
    const struct {
        const char* why;
        std::string tail;
    } cases[] = {
        {"a short last block", block("short", 1.0, 1.0, 2, 2, {1, 2, 3})},
        {"counts beyond the file", block("huge", 1.0, 1.0, 65535, 65535, {1})},
        {"negative counts", block("negative", 1.0, 1.0, -2, -3, {1, 2, 3, 4, 5, 6})},
        {"a header cut short", block("cut", 1.0, 1.0, 1, 1, {}).substr(0, 87)},
    };
    for (const auto& c : cases) {
        const Opened opened = openPout(first + c.tail);
        ASSERT_NE(opened.model, nullptr) << c.why;
        const CValueSetCollection& sets = *opened.model->getValueSetCollection();
        ASSERT_EQ(sets.count(), 1u) << c.why;
        EXPECT_EQ(valuesOf(sets.get(0)), (std::vector<double>{1, 2})) << c.why;
        EXPECT_TRUE(opened.messages.empty()) << c.why;
        EXPECT_EQ(openPout(c.tail).model, nullptr) << c.why;
    }
    EXPECT_EQ(openPout("").model, nullptr);
    CPoutModelCreator missing(L"/nonexistent/grid.pout");
    ConsoleCapture console;
    EXPECT_EQ(missing.createModel(), nullptr);
    EXPECT_TRUE(console.text().empty());
}

// A file cut off inside its last block keeps what that block holds, with 0.0 where its values
// are missing, when an earlier block was as large (so nothing is sized beyond what the file has
// shown it can hold).
TEST(CPoutModelCreator, KeepsALastBlockCutShortWithZeros) {
    const std::string first = block("first", 1.0, 1.0, 2, 1, {1, 2});
    const Opened opened = openPout(first + block("cut", 1.0, 1.0, 2, 1, {3}));
    ASSERT_NE(opened.model, nullptr);
    const CValueSetCollection& sets = *opened.model->getValueSetCollection();
    ASSERT_EQ(sets.count(), 2u);
    EXPECT_EQ(valuesOf(sets.get(1)), (std::vector<double>{3, 0}));
    EXPECT_EQ(openPout(first + block("cut", 1.0, 1.0, 2, 1, {3}) + "xxxx")
                  .model->getValueSetCollection()
                  ->count(),
              2u);
}

} // namespace
