/*
 * Tests CCsvModelCreator on plate CSV text and on binary DAT grids built by datFile. A plate CSV
 * gives the extents, then the column and row counts, then one line per row of values. From it the
 * creator makes one value set named after the model, a relief surface and a "Square" outline,
 * storing the rows last first. Appending reads another grid into an existing model as one more
 * value set with its own surface and no second outline. A grid that cannot be read prints one
 * error line and changes nothing.
 */
#include "formats/results/CCsvModelCreator.h"
#include "formats/results/ResultTestSupport.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/values/CFloatValueSet.h"
#include "model/values/CValueSetCollection.h"
#include "support/ConsoleCapture.h"
#include "support/LittleEndianBytes.h"
#include "support/ScratchFile.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using result_test::valuesOf;

// Little-endian layout: a 16-byte text header, then the column and row counts as int32, then one
// float64 per column, then the values as float32 in row order.
std::string datFile(std::int32_t columns, std::int32_t rows, const std::vector<float>& values) {
    LittleEndianBytes bytes;
    bytes.text("DAT grid header", 16).int32(columns).int32(rows);
    for (std::int32_t c = 0; c < columns; ++c)
        bytes.float64(0.0);
    for (float value : values)
        bytes.float32(value);
    return bytes.bytes();
}

// Casts the model's i-th top-level child to the group that relief and outline results are built
// as.
CBranchGroup& groupAt(const CModel& model, unsigned i) {
    return dynamic_cast<CBranchGroup&>(*model.componentGroup->childAt(i));
}

// Height of a node, which on a relief equals its value.
double heightOf(CBranchGroup& group, unsigned node) {
    return group.getNodeSet()->find(node)->z;
}

TEST(CCsvModelCreator, MakesAReliefSurfaceAndTheSquareOutlineFromAPlateCsv) {
    // LF and CRLF line ends must give the same model.
    for (const char* lineEnd : {"\n", "\r\n"}) {
        const std::string text = std::string("4.0, 2.0") + lineEnd + "3, 2" + lineEnd + "1,2,3" +
                                 lineEnd + "4,5,6" + lineEnd;
        ScratchFile file(text, L"plate.csv");
        CCsvModelCreator creator(file.path());
        const std::unique_ptr<CModel> model = creator.createModel();
        ASSERT_NE(model, nullptr);
        EXPECT_TRUE(model->hasResults);
        const CValueSetCollection& sets = *model->getValueSetCollection();
        ASSERT_EQ(sets.count(), 1u);
        const std::wstring title = model->name;
        EXPECT_TRUE(title.ends_with(L"-plate"));
        EXPECT_EQ(sets.get(0)->name, title);
        // The plate's last row comes first: its first row lies along the top edge.
        EXPECT_EQ(valuesOf(sets.get(0)), (std::vector<double>{4, 5, 6, 1, 2, 3}));
        ASSERT_EQ(model->componentGroup->childCount(), 2u);
        CBranchGroup& surface = groupAt(*model, 0);
        EXPECT_EQ(surface.name, title);
        // The values are stored as {4,5,6,1,2,3}, so node 6, the last of the 3 x 2 grid, has the
        // value 3. It lies at the far corner, x 4, y 2, which are the extents on the first line.
        EXPECT_EQ(heightOf(surface, 6), 3.0);
        EXPECT_EQ(surface.getNodeSet()->find(6)->x, 4.0);
        EXPECT_EQ(surface.getNodeSet()->find(6)->y, 2.0);
        CBranchGroup& square = groupAt(*model, 1);
        EXPECT_EQ(square.name, L"Square");
        // An end of 10 means the outline's nodes are numbered up to 9.
        EXPECT_EQ(square.getNodeSet()->end(), 10u);
    }
}

TEST(CCsvModelCreator, AppendsAGridAsAFurtherValueSetWithItsOwnSurface) {
    // A 2 x 2 DAT grid of {1,2,3,4} is stored as {3,4,1,2}, the same last-row-first order as a
    // CSV.
    ScratchFile dat(datFile(2, 2, {1, 2, 3, 4}), L"first.dat");
    CCsvModelCreator creator(dat.path());
    const std::unique_ptr<CModel> model = creator.createModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(valuesOf(model->getValueSetCollection()->get(0)), (std::vector<double>{3, 4, 1, 2}));

    ScratchFile csv("1.0, 1.0\n2, 2\n9,8\n7,6\n", L"more.csv");
    // Cleared so the test can see that appendTo sets it again.
    model->hasResults = false;
    std::vector<CComponentEntity*> added;
    CCsvModelCreator appender(csv.path());
    // added collects the component entities this append creates.
    ASSERT_TRUE(appender.appendTo(csv.path(), model.get(), &added));
    EXPECT_TRUE(model->hasResults);
    ASSERT_EQ(model->getValueSetCollection()->count(), 2u);
    EXPECT_EQ(valuesOf(model->getValueSetCollection()->get(1)), (std::vector<double>{7, 6, 9, 8}));
    // No second outline: the new surface follows the first one's group and "Square".
    ASSERT_EQ(model->componentGroup->childCount(), 3u);
    CBranchGroup& appended = groupAt(*model, 2);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0], appended.childAt(0));
    // After the rows are reversed, node 1 of the new grid holds 7, the first value of the last
    // row.
    EXPECT_EQ(heightOf(appended, 1), 7.0);
    // Each grid numbers its nodes from 1: every value set belongs to its own grid's nodes only,
    // and none to the outline's.
    const CValueSet& first = *model->getValueSetCollection()->get(0);
    const CValueSet& second = *model->getValueSetCollection()->get(1);
    const CEntityNode& firstGrid = *groupAt(*model, 0).childAt(0);
    const CEntityNode& square = *groupAt(*model, 1).childAt(0);
    EXPECT_TRUE(first.belongsTo(firstGrid));
    EXPECT_FALSE(first.belongsTo(*added[0]));
    EXPECT_FALSE(first.belongsTo(square));
    EXPECT_TRUE(second.belongsTo(*added[0]));
    EXPECT_FALSE(second.belongsTo(firstGrid));
}

// A grid that is missing, broken, or holds no point is reported by this creator's own line
// and adds nothing: no model on the create road, false on the append road.
TEST(CCsvModelCreator, ReportsAGridThatCannotBeReadAndAddsNothing) {
    struct Case {
        const char* why;
        std::string bytes;
        std::wstring name;
    };
    // Three inputs: counts too large for the bytes present, zero columns, and an empty CSV.
    const Case cases[] = {
        {"counts beyond the file", datFile(1000, 1000, {1, 2}), L"short.dat"},
        {"no columns", datFile(0, 3, {}), L"empty.dat"},
        {"no cells at all", "", L"empty.csv"},
    };
    for (const Case& c : cases) {
        ScratchFile file(c.bytes, c.name);
        ConsoleCapture console;
        {
            CCsvModelCreator creator(file.path());
            // The creator is scoped so each road runs with a creator of its own.
            EXPECT_EQ(creator.createModel(), nullptr) << c.why;
        }
        CModel model(L"kept");
        CCsvModelCreator appender(file.path());
        EXPECT_FALSE(appender.appendTo(file.path(), &model, nullptr)) << c.why;
        EXPECT_EQ(model.getValueSetCollection()->count(), 0u) << c.why;
        EXPECT_EQ(model.componentGroup->childCount(), 0u) << c.why;
        // Both roads print the same line, which names the file by its UTF-8 path.
        const std::string line = "Error : couldn't read the file \"" + file.utf8Path() + "\".\n";
        EXPECT_NE(console.text().find(line), std::string::npos) << c.why << console.text();
    }
}

} // namespace
