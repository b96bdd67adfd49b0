/*
 * Tests that CMpsFileWriter writes one node table per component, reaching components inside nested
 * groups in tree order and writing none for the contour group. Each table lists its component's
 * element ids ten to a row, each right-aligned in eight characters and followed by a blank. So
 * eleven ids make two rows, and a component without ids still gets a table with zero rows. The
 * writer reports no nodes or elements, and a null model fails without creating a file.
 */
#include "formats/mesh/CMpsFileWriter.h"
#include "model/tree/CBranchGroup.h"
#include "support/MeshTestSupport.h"
#include "support/Own.h"

#include <gtest/gtest.h>

using namespace mesh_test;

TEST(CMpsFileWriter, WritesOneTablePerComponentInTreeOrder) {
    CModel model(L"m");
    std::vector<unsigned> eleven;
    // Ids 3, 6, … 33: eleven values, so the eleventh goes alone on a second row.
    for (unsigned id = 1; id <= 11; ++id) {
        eleven.push_back(id * 3);
    }
    addComponent(model, 4, L"eleven", eleven);
    auto* nested = new CBranchGroup(L"nested");
    auto* ten = new CComponentEntity(7, L"ten");
    *ten->elementIds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 123456789};
    nested->addChild(own(ten));
    model.componentGroup->addChild(own(nested));
    addComponent(model, 9, L"none", {});
    // A group under the contour group must not produce a table.
    model.contourGroup->addChild(std::make_unique<CBranchGroup>(L"level"));

    OutputPath out(L"parts.mps");
    CMpsFileWriter writer;
    EXPECT_EQ(writer.getFormatName(), L"Mps");
    ASSERT_TRUE(writer.write(&model, out.path()));
    const std::string expected = "<table node>\n"
                                 "name            = eleven\n"
                                 "index           = 4\n"
                                 "number_of_node  = 11\n"
                                 "colum           = 10\n"
                                 "row             = 2\n"
                                 "delimiter       = \" \"\n"
                                 "<data>\n"
                                 "       3        6        9       12       15       18       21   "
                                 "    24       27       30 \n"
                                 "      33 \n"
                                 "</data>\n"
                                 "</table node>\n"
                                 "\n"
                                 "<table node>\n"
                                 "name            = ten\n"
                                 "index           = 7\n"
                                 "number_of_node  = 10\n"
                                 "colum           = 10\n"
                                 "row             = 1\n"
                                 "delimiter       = \" \"\n"
                                 "<data>\n"
                                 "       1        2        3        4        5        6        7   "
                                 "     8        9 123456789 \n"
                                 "</data>\n"
                                 "</table node>\n"
                                 "\n"
                                 "<table node>\n"
                                 "name            = none\n"
                                 "index           = 9\n"
                                 "number_of_node  = 0\n"
                                 "colum           = 10\n"
                                 "row             = 0\n"
                                 "delimiter       = \" \"\n"
                                 "<data>\n"
                                 "</data>\n"
                                 "</table node>\n"
                                 "\n";
    EXPECT_EQ(withoutCr(out.text()), expected);
    EXPECT_EQ(writer.getNodeCount(), 0u);
    EXPECT_EQ(writer.getElementCount(), 0u);

    OutputPath none(L"none.mps");
    CMpsFileWriter nothing;
    EXPECT_FALSE(nothing.write(nullptr, none.path()));
    EXPECT_FALSE(none.exists());
}
