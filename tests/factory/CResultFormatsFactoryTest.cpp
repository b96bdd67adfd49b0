/*
 * Runs the result formats through CModelFactory. Each opens as a model marked with results and
 * scaled by its first value set; .csv and .bout files append onto an open model. Appended sets
 * stay tied to the nodes they were read for, and a repeated set name gets a suffix. Binary inputs
 * are built in memory with LittleEndianBytes and EnsightBytes and then written to ScratchFiles.
 */
#include "factory/CModelFactory.h"
#include "formats/results/EnsightBytes.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/values/CRuler.h"
#include "model/values/CValueSetCollection.h"
#include "support/ConsoleCapture.h"
#include "support/LittleEndianBytes.h"
#include "support/ScratchFile.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string poutBlock(const std::string& name) {
    LittleEndianBytes bytes;
    // A 64-byte padded name, two doubles, two int32s, then one double value 2.5.
    bytes.text(name, 64).float64(1.0).float64(1.0).int32(1).int32(1).float64(2.5);
    return bytes.bytes();
}

// One scalar record "S" of one value.
std::string boutRecord() {
    LittleEndianBytes block;
    // The header is padded with zeros to 244 bytes, framed by a leading int32 of 244, and followed
    // by the single value 4.0.
    block.int32(0).int32(-1).word('S', 2).text("", 122).text("", 64).int32(1);
    std::string header = block.bytes();
    header.resize(244, '\0');
    return LittleEndianBytes().int32(244).bytes() + header +
           LittleEndianBytes().float64(4.0).bytes();
}

std::string datGrid() {
    LittleEndianBytes bytes;
    bytes.text("", 16).int32(2).int32(1).float64(0).float64(0).float32(1).float32(2);
    return bytes.bytes();
}

// Every result format opens through the factory as a model that carries results, with the
// colour scale of its first value set.
TEST(ResultFormatsFactory, OpensEveryResultFormatAsAModelWithResults) {
    // An empty firstSet skips the name check for formats whose reader chooses the set's name
    // itself.
    const struct {
        std::wstring name;
        std::string bytes;
        std::wstring firstSet;
    } files[] = {
        {L"zone.tec", "T\nVARIABLES = X, P\nZONE a, b, c, ET=TRIANGLE\n\n1 2 3\n\n4 5 6\n1 2 3\n",
         L" P\n"},
        {L"frames.asf", "ROWS 1\nFrame 1\n3\n", L"Value"},
        {L"plate.csv", "1, 1\n2, 1\n5,6\n", L""},
        {L"grid.dat", datGrid(), L""},
        {L"blocks.pout", poutBlock("B"), L"B"},
        {L"records.bout", boutRecord(), L"S"},
    };
    CModelFactory factory;
    for (const auto& f : files) {
        ScratchFile file(f.bytes, f.name);
        ConsoleCapture console;
        const std::unique_ptr<CModel> model = factory.create(file.path());
        // Narrows the wide name char by char for the failure messages; the names are ASCII.
        const std::string name(f.name.begin(), f.name.end());
        ASSERT_NE(model, nullptr) << name;
        EXPECT_TRUE(model->hasResults) << name;
        EXPECT_EQ(model->path, file.path()) << name;
        const CValueSet* first = model->firstValueSet();
        ASSERT_NE(first, nullptr) << name;
        if (!f.firstSet.empty()) {
            EXPECT_EQ(first->name, f.firstSet) << name;
        }
        // Whatever the format, the model has a ruler named after its first set.
        EXPECT_NE(model->findRuler(first->name), nullptr) << name;
    }
}

TEST(ResultFormatsFactory, AppendsCsvInAnyLetterCaseAndBout) {
    CModelFactory factory;
    ScratchFile grid("1, 1\n2, 1\n5,6\n", L"more.CSV");
    ScratchFile records(boutRecord(), L"more.bout");
    CModel model(L"first");
    ConsoleCapture console;
    std::vector<CComponentEntity*> added;
    ASSERT_TRUE(factory.append(grid.path(), &model, &added));
    // The .csv append reports one new component. The .bout append reports none but adds a second
    // value set, and the model takes the last appended file's path.
    EXPECT_EQ(added.size(), 1u);
    ASSERT_TRUE(factory.append(records.path(), &model, &added));
    EXPECT_EQ(model.path, records.path());
    ASSERT_EQ(model.getValueSetCollection()->count(), 2u);
    EXPECT_NE(model.findRuler(L"S"), nullptr);
    // Appending a missing .bout file answers false.
    EXPECT_FALSE(factory.append(L"/nonexistent/more.bout", &model, &added));
}

// A result plate with a grid, a Nastran part and more records imported: every node set is
// numbered from 1, and each value set belongs to the nodes it was read for only. The records
// of a bout file are more results of the model's own nodes.
TEST(ResultFormatsFactory, ImportedValuesBelongToTheNodesTheyWereReadFor) {
    CModelFactory factory;
    ScratchFile plate("T\nVARIABLES = X, Y, \"P\"\nZONE a, b, c, ET=TRIANGLE\nx\n"
                      "0 1 0\n\n0 0 1\n\n4 5 6\n1 2 3\n",
                      L"plate.tec");
    ScratchFile grid("1, 1\n2, 1\n5,6\n", L"grid.csv");
    ScratchFile part("GRID           1            0.00    0.00    0.00\n"
                     "GRID           2            1.00    0.00    0.00\n"
                     "GRID           3            0.00    1.00    0.00\n"
                     "CTRIA3         1       1       1       2       3\n",
                     L"part.nas");
    ScratchFile records(boutRecord(), L"more.bout");
    ConsoleCapture console;
    const std::unique_ptr<CModel> model = factory.create(plate.path());
    ASSERT_NE(model, nullptr);
    std::vector<CComponentEntity*> added;
    // The grid comes with its own component, which is reported in added; the .nas part goes under
    // a new branch group at the end of root.
    ASSERT_TRUE(factory.append(grid.path(), model.get(), &added));
    ASSERT_TRUE(factory.append(part.path(), model.get(), nullptr));
    ASSERT_TRUE(factory.append(records.path(), model.get(), nullptr));
    const CValueSetCollection& sets = *model->getValueSetCollection();
    ASSERT_EQ(sets.count(), 3u);
    // The plate's component is the first under componentGroup; the part is the first child of the
    // last branch on root.
    const CEntityNode* onPlate = model->componentGroup->childAt(0);
    ASSERT_EQ(added.size(), 1u);
    const CEntityNode* onGrid = added[0];
    const auto* nastran =
        dynamic_cast<const CBranchGroup*>(model->root->childAt(model->root->childCount() - 1));
    ASSERT_NE(nastran, nullptr);
    const CEntityNode* onPart = nastran->childAt(0);
    ASSERT_NE(onPart, nullptr);
    const struct {
        unsigned set;
        bool plate, grid, part;
    } cases[] = {{0, true, false, false}, {1, false, true, false}, {2, true, false, false}};
    for (const auto& c : cases) {
        const CValueSet& set = *sets.get(c.set);
        EXPECT_EQ(set.belongsTo(*onPlate), c.plate) << c.set;
        EXPECT_EQ(set.belongsTo(*onGrid), c.grid) << c.set;
        EXPECT_EQ(set.belongsTo(*onPart), c.part) << c.set;
    }
}

std::vector<std::wstring> setNames(const CModel& model) {
    std::vector<std::wstring> names;
    const CValueSetCollection& sets = *model.getValueSetCollection();
    // Names in index order, which is the order the sets were added.
    for (unsigned i = 0; i < sets.count(); ++i)
        names.push_back(sets.get(i)->name);
    return names;
}

// Two sets of one name, read from one file or imported onto a model, are each listed and
// scaled under a name of their own; the first keeps the name. A grid is named after its
// values.
TEST(ResultFormatsFactory, SetsOfOneNameEachHaveANameOfTheirOwn) {
    CModelFactory factory;
    ConsoleCapture console;
    // One quad part over four nodes.
    ScratchFile geometry(EnsightBytes(true)
                             .header()
                             .part(1, "plate", {0, 1, 1, 0}, {0, 0, 1, 1}, "quad4", 1, {1, 2, 3, 4})
                             .bytes,
                         L"plate.geo");
    EnsightBytes nodeValues(true);
    nodeValues.text("T").text("part").word(1).text("coordinates").reals({1, 2, 3, 4});
    EnsightBytes elementValues(true);
    // The element file gives the one quad a single value, 9, under the same name T.
    elementValues.text("T").text("part").word(1).text("quad4").reals({9});
    ScratchFile perNode(nodeValues.bytes, L"plate.Tn");
    ScratchFile perElement(elementValues.bytes, L"plate.Te");
    ScratchFile ensight("FORMAT\ntype: ensight gold\nGEOMETRY\nmodel: " + fileName(geometry) +
                            "\nVARIABLE\nscalar per node: T " + fileName(perNode) +
                            "\nscalar per element: T " + fileName(perElement) + "\n",
                        L"plate.case");
    const std::unique_ptr<CModel> plate = factory.create(ensight.path());
    ASSERT_NE(plate, nullptr);
    // The second T read from the case file is renamed with " (per element)"; each keeps its own
    // location.
    EXPECT_EQ(setNames(*plate), (std::vector<std::wstring>{L"T", L"T (per element)"}));
    ASSERT_NE(plate->findRuler(L"T (per element)"), nullptr);
    EXPECT_EQ(plate->findRuler(L"T (per element)")->location, CValueSet::perElement);
    EXPECT_EQ(plate->findRuler(L"T")->location, CValueSet::perNode);

    ScratchFile records(boutRecord(), L"more.bout");
    ASSERT_TRUE(factory.append(records.path(), plate.get(), nullptr));
    ASSERT_TRUE(factory.append(records.path(), plate.get(), nullptr));
    // Appending the same .bout twice: the second S becomes "S (" plus the file name plus ")".
    const std::wstring more = L"S (" + records.name() + L")";
    EXPECT_EQ(setNames(*plate), (std::vector<std::wstring>{L"T", L"T (per element)", L"S", more}));
    EXPECT_NE(plate->findRuler(more), nullptr);

    ScratchFile grid("1, 1\n2, 1\n5,6\n", L"grid.csv");
    const std::unique_ptr<CModel> grids = factory.create(grid.path());
    ASSERT_NE(grids, nullptr);
    std::vector<CComponentEntity*> added;
    ASSERT_TRUE(factory.append(grid.path(), grids.get(), &added));
    // The reader names the grid's set, so the test takes that name from the model rather than
    // fixing it. The second import gets the name plus " (grid.csv)", which the new component also
    // takes.
    const std::wstring title = grids->firstValueSet()->name;
    const std::wstring again = title + L" (" + grid.name() + L")";
    EXPECT_EQ(setNames(*grids), (std::vector<std::wstring>{title, again}));
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]->name, again);
    EXPECT_NE(grids->findRuler(again), nullptr);
}

} // namespace

namespace {

// A case of a geometry without variables: a model that the viewer draws no first contour for.
TEST(ResultFormatsFactory, OpensAnEnsightCaseWithoutMarkingResults) {
    ScratchFile geometry(
        EnsightBytes(true).header().part(1, "bar", {0, 1}, {0, 0}, "bar2", 1, {1, 2}).bytes,
        L"bar.geo");
    const std::wstring path = geometry.path();
    // The case file names its geometry by the bare file name after the last slash.
    const std::wstring name = path.substr(path.rfind(L'/') + 1);
    ScratchFile text("FORMAT\ntype: ensight gold\n\nGEOMETRY\nmodel: " +
                         std::string(name.begin(), name.end()) + "\n",
                     L"bar.case");
    CModelFactory factory;
    const std::unique_ptr<CModel> model = factory.create(text.path());
    ASSERT_NE(model, nullptr);
    // With no VARIABLE section, the model is not marked as holding results.
    EXPECT_FALSE(model->hasResults);
    EXPECT_EQ(model->path, text.path());
}

} // namespace
