/*
 * Checks that CModelFactory reads .fvw-family files and that the extension alone decides whether
 * values attach to nodes or to elements. It also checks that a cell-centred .tec result, written
 * out by CFieldViewFileWriter, reads back with only its per-node set. Each case writes its text to
 * a ScratchFile, captures console output and reads through one factory.
 */
#include "factory/CModelFactory.h"
#include "formats/mesh/CFieldViewFileWriter.h"
#include "formats/results/ResultTestSupport.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CModel.h"
#include "model/values/CValueSetCollection.h"
#include "support/ConsoleCapture.h"
#include "support/ScratchFile.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using result_test::valuesOf;

// ".fvw" and ".uns" read the values per node, ".fvwe" per element.
TEST(FieldViewFactory, TheExtensionDecidesWhereTheValuesLive) {
    // Three nodes, one three-node boundary face and one variable p with three values, so the node
    // count is the same whichever extension picks the value location.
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
        // end() is one past the highest node id: three nodes numbered from 1 give 4.
        EXPECT_EQ(model->getNodeSet()->end(), 4u);
        ASSERT_EQ(model->getValueSetCollection()->count(), 1u);
        EXPECT_EQ(model->getValueSetCollection()->get(0)->location, c.location);
    }
    ConsoleCapture console;
    // A missing file gives no model and a single line from the reader naming the path.
    EXPECT_EQ(factory.create(L"/nonexistent/a.fvw"), nullptr);
    EXPECT_EQ(console.text(), "Cannot open /nonexistent/a.fvw\n");
}

// A Tecplot result with three sets per cell and one per node, laid out as VTK's
// cellcentered.tec: saved as FieldView, it reads back with the node set alone, whole.
TEST(FieldViewFactory, ACellCentredResultSavedAsFieldViewKeepsItsNodeValues) {
    // Nine nodes and four quads; variables 3 to 5 (P, Q, T) are cell-centred, so each has four
    // values, while V has nine.
    ScratchFile tecplot("TITLE = \"cell centred\"\n"
                        "VARIABLES = \"X\", \"Y\", \"P\", \"Q\", \"T\", \"V\"\n"
                        "ZONE T=\"plate\", N=9, E=4, DATAPACKING=BLOCK, ZONETYPE=FEQUADRILATERAL, "
                        "VARLOCATION=([3-5]=CELLCENTERED)\n"
                        "0 1 2 0 1 2 0 1 2\n"
                        "0 0 0 1 1 1 2 2 2\n"
                        "0.1 0.2 0.3 0.4\n"
                        "10 20 30 40\n"
                        "-1 -2 -3 -4\n"
                        "0.5 1.5 2.5 3.5 4.5 5.5 6.5 7.5 8.5\n"
                        "1 2 5 4\n2 3 6 5\n4 5 8 7\n5 6 9 8\n",
                        L"cellcentered.tec");
    CModelFactory factory;
    std::unique_ptr<CModel> model;
    {
        ConsoleCapture quiet;
        // The scoped capture drops the read's own output, so the later capture holds only the
        // writer's and the re-read's lines.
        model = factory.create(tecplot.path());
    }
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->getValueSetCollection()->count(), 4u);
    // Index 3 is V, the one per-node set; its nine values are the reference for the round trip.
    const std::vector<double> v = valuesOf(model->getValueSetCollection()->get(3));

    ScratchFile saved("", L"cellcentered.fvw");
    ConsoleCapture console;
    CFieldViewFileWriter writer;
    ASSERT_TRUE(writer.write(model.get(), saved.path()));
    EXPECT_EQ(console.text(), "Warnning : a FieldView file holds values per node only; the element "
                              "values \"P\", \"Q\", \"T\" were left out.\n");
    const std::unique_ptr<CModel> back = factory.create(saved.path());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(console.text().find("Line"), std::string::npos) << console.text();
    // Nine nodes and four elements give end() values of 10 and 5, so the mesh comes back whole.
    EXPECT_EQ(back->getNodeSet()->end(), 10u);
    EXPECT_EQ(back->getElementSet()->end(), 5u);
    ASSERT_EQ(back->getValueSetCollection()->count(), 1u);
    EXPECT_EQ(back->getValueSetCollection()->get(0)->name, L"V");
    EXPECT_EQ(valuesOf(back->getValueSetCollection()->get(0)), v);
    EXPECT_EQ(v.size(), 9u);
    EXPECT_EQ(v.back(), 8.5);
}
