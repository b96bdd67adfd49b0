#include "factory/CModelFactory.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CModel.h"
#include "model/values/CValueSetCollection.h"
#include "support/ConsoleCapture.h"
#include "support/ScratchFile.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

// ".fvw" and ".uns" read the values per node, ".fvwe" per element.
TEST(FieldViewFactory, TheExtensionDecidesWhereTheValuesLive) {
    const std::string text =
        "VARIABLE NAMES 1\np\nNODES 3\n0 0 0\n1 0 0\n0 1 0\n"
        "BOUNDARY FACES 1\n1 3 1 2 3\nVARIABLES\n         1.0         2.0         3.0\n";
    const struct {
        const wchar_t* name;
        int location;
    } cases[] = {{L"a.fvw", CValueSet::perNode},
                 {L"a.uns", CValueSet::perNode},
                 {L"a.fvwe", CValueSet::perElement}};
    CModelFactory factory;
    for (const auto& c : cases) {
        ScratchFile file(text, c.name);
        ConsoleCapture console;
        const std::unique_ptr<CModel> model(factory.create(file.path()));
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(console.text(), "");
        EXPECT_EQ(model->path, file.path());
        EXPECT_EQ(model->getNodeSet()->end(), 4u);
        ASSERT_EQ(model->getValueSetCollection()->count(), 1u);
        EXPECT_EQ(model->getValueSetCollection()->get(0)->location, c.location);
    }
    ConsoleCapture console;
    EXPECT_EQ(factory.create(L"/nonexistent/a.fvw"), nullptr);
    EXPECT_EQ(console.text(), "Cannot open /nonexistent/a.fvw\n");
}
