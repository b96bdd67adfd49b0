#include "factory/CModelFactory.h"
#include "model/tree/CBranchGroup.h"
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
    bytes.text(name, 64).float64(1.0).float64(1.0).int32(1).int32(1).float64(2.5);
    return bytes.bytes();
}

// One scalar record "S" of one value.
std::string boutRecord() {
    LittleEndianBytes block;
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
        const std::string name(f.name.begin(), f.name.end());
        ASSERT_NE(model, nullptr) << name;
        EXPECT_TRUE(model->hasResults) << name;
        EXPECT_EQ(model->path, file.path()) << name;
        const CValueSet* first = model->firstValueSet();
        ASSERT_NE(first, nullptr) << name;
        if (!f.firstSet.empty()) {
            EXPECT_EQ(first->name, f.firstSet) << name;
        }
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
    EXPECT_EQ(added.size(), 1u);
    ASSERT_TRUE(factory.append(records.path(), &model, &added));
    EXPECT_EQ(model.path, records.path());
    ASSERT_EQ(model.getValueSetCollection()->count(), 2u);
    EXPECT_NE(model.findRuler(L"S"), nullptr);
    EXPECT_FALSE(factory.append(L"/nonexistent/more.bout", &model, &added));
}

} // namespace

namespace {

// A case naming a geometry of five header records and no part: a model without mesh, which
// the viewer draws no first contour for.
TEST(ResultFormatsFactory, OpensAnEnsightCaseWithoutMarkingResults) {
    ScratchFile geometry(std::string(400, '\0'), L"empty.geo");
    const std::wstring path = geometry.path();
    const std::wstring name = path.substr(path.rfind(L'/') + 1);
    ScratchFile text("FORMAT\ntype: ensight gold\n\nGEOMETRY\nmodel: " +
                         std::string(name.begin(), name.end()) + "\n",
                     L"empty.case");
    CModelFactory factory;
    const std::unique_ptr<CModel> model = factory.create(text.path());
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->hasResults);
    EXPECT_EQ(model->path, text.path());
}

} // namespace
