/*
 * Tests that CBoutModelCreator turns bout records, built as bytes by recordBytes from Record
 * descriptions, into a model of value sets, relief surfaces and a "Square" outline. Each test
 * writes the bytes to a scratch file and reads it through openBout, which captures the console
 * while the creator runs, so both the model and the printed lines are checked. The cases cover
 * vector records joined from their components, header blocks longer or shorter than usual, counts
 * that run past the file's end, names without a terminating zero, appending to a model that
 * already exists, and an empty file.
 */
#include "formats/results/BoutBytes.h"
#include "formats/results/CBoutFileReader.h"
#include "formats/results/CBoutHeader.h"
#include "formats/results/CBoutModelCreator.h"
#include "formats/results/ResultTestSupport.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/values/CStaticFloatValueSet.h"
#include "model/values/CValueSetCollection.h"
#include "model/values/CVectorValueSet.h"
#include "support/ConsoleCapture.h"
#include "support/ScratchFile.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using bout_test::Record;
using bout_test::recordBytes;
using result_test::valuesOf;

// What one read yields: the model, which may be null, and every line printed while it was made.
struct Opened {
    std::unique_ptr<CModel> model;
    std::string messages;
};

// The creator lives in an inner scope so it is gone before the console text is taken, while the
// scratch file and the capture outlive it and cover the whole read.
Opened openBout(const std::string& bytes) {
    ScratchFile file(bytes, L"result.bout");
    ConsoleCapture console;
    Opened opened;
    {
        CBoutModelCreator creator(file.path());
        opened.model = creator.createModel();
    }
    opened.messages = console.text();
    return opened;
}

TEST(CBoutModelCreator, ReadsScalarAndVectorRecordsWithTheirSurfacesAndOutline) {
    // A 3-wide, 2-high grid over extents 1 by 4. Its six values number the grid's nodes 1 to 6,
    // and this record becomes the one relief surface.
    const Record pressure{.name = u"Pressure",
                          .values = {1, 2, 3, 4, 5, 6},
                          .grid = 3,
                          .nodesY = 2,
                          .nodesX = 3,
                          .extentY = 1.0,
                          .extentX = 4.0};
    // The two components share vector 1 and differ only in component. Their names differ only in
    // case, yet they are joined, and the joined set keeps the first one's name, "Velocity".
    Record vx{.name = u"Velocity", .values = {7, 8}, .vector = 1, .component = 1};
    Record vy = vx;
    vy.name = u"VELOCITY";
    vy.values = {9, 10};
    vy.component = 2;
    // The last record read sets the extents the outline is drawn over: 5 in y and 6 in x, which
    // places node 9 at x 6, y 5.
    Record outline{.name = u"Last", .values = {0}, .extentY = 5.0, .extentX = 6.0};
    const Opened opened =
        openBout(recordBytes(vx) + recordBytes(pressure) + recordBytes(vy) + recordBytes(outline));
    ASSERT_NE(opened.model, nullptr);
    const CModel& model = *opened.model;
    EXPECT_TRUE(model.hasResults);
    const CValueSetCollection& sets = *model.getValueSetCollection();
    // There are four records but three sets, because the two velocity components become one vector
    // set.
    ASSERT_EQ(sets.count(), 3u);
    // The vector stands where its first component stood and owns its components.
    const auto& velocity = dynamic_cast<const CVectorValueSet&>(*sets.get(0));
    EXPECT_EQ(velocity.name, L"Velocity");
    // None of these records gives a unit, yet the vector reports "mm".
    EXPECT_EQ(velocity.unit, L"mm");
    EXPECT_EQ(valuesOf(velocity.xComponent), (std::vector<double>{7, 8}));
    EXPECT_EQ(valuesOf(velocity.yComponent), (std::vector<double>{9, 10}));
    // Only components 1 and 2 were given, so z has no set.
    EXPECT_EQ(velocity.zComponent, nullptr);
    EXPECT_EQ(sets.get(1)->name, L"Pressure");
    EXPECT_EQ(valuesOf(sets.get(1)), (std::vector<double>{1, 2, 3, 4, 5, 6}));
    // One relief surface, then the outline over the last header's extents.
    ASSERT_EQ(model.componentGroup->childCount(), 2u);
    auto& surface = dynamic_cast<CBranchGroup&>(*model.componentGroup->childAt(0));
    EXPECT_EQ(surface.name, L"Pressure");
    // Node 6 is the last node of the 3 x 2 grid. Its height is its value, 6, and it lies at the
    // far x extent, 4.
    EXPECT_EQ(surface.getNodeSet()->find(6)->z, 6.0);
    EXPECT_EQ(surface.getNodeSet()->find(6)->x, 4.0);
    auto& square = dynamic_cast<CBranchGroup&>(*model.componentGroup->childAt(1));
    EXPECT_EQ(square.name, L"Square");
    EXPECT_EQ(square.getNodeSet()->find(9)->x, 6.0);
    EXPECT_EQ(square.getNodeSet()->find(9)->y, 5.0);
    // The reader announces the file before anything else.
    EXPECT_NE(opened.messages.find("Reading Bout from "), std::string::npos);
    // Every record indexes the grid that the relief numbers as its values; the outline's nine
    // nodes are not the grid's.
    for (unsigned i = 0; i < sets.count(); ++i) {
        // Each set, the outline record "Last" among them, belongs to the relief's entity and not
        // to the outline's.
        EXPECT_TRUE(sets.get(i)->belongsTo(*surface.childAt(0))) << i;
        EXPECT_FALSE(sets.get(i)->belongsTo(*square.childAt(0))) << i;
    }
}

// A header block of any length: a longer one is skipped past its 244 bytes, a shorter one
// keeps the fields beyond it from the record before.
TEST(CBoutModelCreator, TakesHeaderBlocksOfAnyLength) {
    // With a 300-byte header, the 56 bytes past 244 must be skipped to reach the values.
    Record first{.name = u"A", .values = {1}, .location = 1};
    first.headerLength = 300;
    Record second{.name = u"B", .values = {2, 3}, .location = 2};
    // With a 200-byte header, the fields after byte 200 are not in the file, so the reader keeps
    // them from record A.
    second.headerLength = 200;
    const Opened opened = openBout(recordBytes(first) + recordBytes(second));
    ASSERT_NE(opened.model, nullptr);
    const CValueSetCollection& sets = *opened.model->getValueSetCollection();
    ASSERT_EQ(sets.count(), 2u);
    EXPECT_EQ(valuesOf(sets.get(0)), std::vector<double>{1});
    EXPECT_EQ(sets.get(1)->name, L"B");
    EXPECT_EQ(valuesOf(sets.get(1)), (std::vector<double>{2, 3}));
    // B asked for location 2, but that field lies beyond its short header, so A's location 1
    // stands.
    EXPECT_EQ(sets.get(1)->location, 1);
}

// Counts from the file never size anything beyond what the file holds: a record whose values
// or header run past the end stops the reading with the reader's own line, and the records
// before it stay.
TEST(CBoutModelCreator, StopsAtATruncatedOrHostileRecord) {
    // Every case puts this whole record first, and its values {1, 2} must survive whatever
    // follows.
    const std::string good = recordBytes(Record{.name = u"Good", .values = {1, 2}});
    // Each case gives a label, the bytes that follow the good record, and the line expected on the
    // console. A null line means no message is checked.
    const struct {
        const char* why;
        std::string tail;
        const char* message;
    } cases[] = {
        {"values cut short",
         recordBytes(Record{.name = u"Cut", .values = {1, 2, 3}}).substr(0, 270),
         "Error : failure to read. Total data read are ) 22\n"},
        {"a huge value count",
         recordBytes(Record{.name = u"Huge", .values = {1}, .count = 0xFFFFFFF0u}),
         "Error : failure to read. Total data read are ) 8\n"},
        {"a huge header length", std::string("\xF0\xFF\xFF\xFF", 4) + "abc", nullptr},
        {"a grid larger than its values",
         recordBytes(
             Record{.name = u"Grid", .values = {1}, .grid = 3, .nodesY = -65536, .nodesX = -65536}),
         "Error : the grid of \"Grid\" does not fit its values.\n"},
    };
    // Each case is opened as its own file, so one failure cannot leak into the next case.
    for (const auto& c : cases) {
        const Opened opened = openBout(good + c.tail);
        ASSERT_NE(opened.model, nullptr) << c.why;
        const CValueSetCollection& sets = *opened.model->getValueSetCollection();
        ASSERT_GE(sets.count(), 1u) << c.why;
        EXPECT_EQ(valuesOf(sets.get(0)), (std::vector<double>{1, 2})) << c.why;
        // Only cases that name a line check the console. The huge-header case checks only that the
        // good record stays.
        if (c.message != nullptr) {
            EXPECT_NE(opened.messages.find(c.message), std::string::npos)
                << c.why << opened.messages;
        }
    }
}

// A name without a terminating zero ends with its field; blanks that pad a field are no
// part of its text.
TEST(CBoutModelCreator, CapsNamesWithoutATerminatingZeroAtTheirField) {
    // An 80-character name and a 40-character unit with no terminator. The read keeps 62 and 32
    // characters, the widths the test expects for the two fields.
    const std::u16string longName(80, u'n');
    const std::u16string longUnit(40, u'u');
    // The second record pads its name and unit with trailing blanks, which must be dropped.
    const Opened opened = openBout(
        recordBytes(Record{.name = longName, .unit = longUnit, .values = {1}}) +
        recordBytes(Record{
            .name = u"Heat flux" + std::u16string(53, u' '), .unit = u"W/m2   ", .values = {1}}));
    ASSERT_NE(opened.model, nullptr);
    const CValueSet& set = *opened.model->getValueSetCollection()->get(0);
    EXPECT_EQ(set.name, std::wstring(62, L'n'));
    EXPECT_EQ(set.unit, std::wstring(32, L'u'));
    const CValueSet& padded = *opened.model->getValueSetCollection()->get(1);
    EXPECT_EQ(padded.name, L"Heat flux");
    EXPECT_EQ(padded.unit, L"W/m2");
}

// Appending takes each record as a plain scalar set, even a vector component. It adds no surface
// and no outline and leaves hasResults false.
TEST(CBoutModelCreator, AppendsEveryRecordAsAScalarValueSet) {
    Record vx{.name = u"V", .values = {1}, .vector = 1, .component = 1, .grid = 3};
    Record s{.name = u"S", .values = {2}, .grid = 3, .nodesY = 1, .nodesX = 1};
    ScratchFile file(recordBytes(vx) + recordBytes(s), L"more.bout");
    CModel model(L"kept");
    ConsoleCapture console;
    CBoutModelCreator creator(file.path());
    // A null third argument is accepted; the Csv test shows that this argument collects the
    // component entities that get added.
    ASSERT_TRUE(creator.appendTo(file.path(), &model, nullptr));
    const CValueSetCollection& sets = *model.getValueSetCollection();
    ASSERT_EQ(sets.count(), 2u);
    EXPECT_NE(dynamic_cast<const CStaticFloatValueSet*>(sets.get(0)), nullptr);
    EXPECT_EQ(model.componentGroup->childCount(), 0u);
    EXPECT_FALSE(model.hasResults);
    // A path that does not open returns false, adds nothing, and prints the "cannot open" line
    // checked below.
    EXPECT_FALSE(creator.appendTo(L"/nonexistent/none.bout", &model, nullptr));
    // Opening only tells whether the file opens: no model is made.
    EXPECT_TRUE(creator.open(file.path()));
    EXPECT_EQ(creator.fileName, file.path());
    EXPECT_EQ(model.getValueSetCollection()->count(), 2u);
    EXPECT_NE(console.text().find("Error : cannot open the file\"/nonexistent/none.bout\""),
              std::string::npos);
}

// Appended records are more results of what the model shows: they index the nodes of its
// first value set, the relief of a bout model, the model's own nodes of a mesh.
TEST(CBoutModelCreator, AppendedRecordsIndexTheNodesOfTheModelsResults) {
    // A 2 x 1 relief, so the model's first value set indexes nodes 1 and 2 of this surface.
    const Record relief{.name = u"P", .values = {1, 2}, .grid = 3, .nodesY = 1, .nodesX = 2};
    const Opened opened = openBout(recordBytes(relief));
    ASSERT_NE(opened.model, nullptr);
    CModel& model = *opened.model;
    // T has no grid of its own; its values 5 and 6 must attach to the existing relief's nodes.
    ScratchFile file(recordBytes(Record{.name = u"T", .values = {5, 6}}), L"more.bout");
    ConsoleCapture console;
    CBoutModelCreator creator(file.path());
    ASSERT_TRUE(creator.appendTo(file.path(), &model, nullptr));
    const CValueSet& appended = *model.getValueSetCollection()->get(1);
    auto& surface = dynamic_cast<CBranchGroup&>(*model.componentGroup->childAt(0));
    auto& square = dynamic_cast<CBranchGroup&>(*model.componentGroup->childAt(1));
    EXPECT_TRUE(appended.belongsTo(*surface.childAt(0)));
    EXPECT_FALSE(appended.belongsTo(*square.childAt(0)));

    // A model with one component and no value sets: the appended set attaches to that component.
    CModel mesh(L"mesh");
    auto* part = mesh.componentGroup->addChild(std::make_unique<CComponentEntity>(L"part"));
    ASSERT_TRUE(creator.appendTo(file.path(), &mesh, nullptr));
    EXPECT_TRUE(mesh.getValueSetCollection()->get(0)->belongsTo(*part));
}

// An empty file still yields a model. It has no sets, only the outline group, hasResults true, and
// the closing "Done." line.
TEST(CBoutModelCreator, MakesAnEmptyModelWithItsOutlineFromAnEmptyFile) {
    const Opened opened = openBout("");
    ASSERT_NE(opened.model, nullptr);
    EXPECT_EQ(opened.model->getValueSetCollection()->count(), 0u);
    EXPECT_EQ(opened.model->componentGroup->childCount(), 1u);
    EXPECT_TRUE(opened.model->hasResults);
    EXPECT_NE(opened.messages.find("Done.\n\n\n"), std::string::npos);
}

} // namespace
