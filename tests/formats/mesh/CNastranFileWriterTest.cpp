/*
 * Tests CNastranFileWriter on a small model: the exact bytes of its GRID and element cards and of
 * the HyperMesh component block, and the eight-character coordinate fields. Other tests check
 * writes that fail on values no field holds, colour indices that cycle, a read back through
 * CNastranModelCreator, and writing one group's own sets. sampleModel builds the shared model, and
 * each test adds what it needs before writing. Output is compared with its CR removed.
 */
#include "formats/mesh/CNastranFileWriter.h"
#include "formats/mesh/CNastranModelCreator.h"
#include "foundation/CRgb.h"
#include "model/tree/CBranchGroup.h"
#include "support/ConsoleCapture.h"
#include "support/MeshTestSupport.h"
#include "support/Own.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

using namespace mesh_test;

namespace {

// Nodes 1 to 4, a rod in no component, a triangle in "plate", a quadrilateral and a
// hexahedron in "skin", and a dead triangle.
std::unique_ptr<CModel> sampleModel() {
    auto model = std::make_unique<CModel>(L"sample");
    CNodeSet* nodes = model->getNodeSet();
    nodes->add(1, CNode(1, 0.0, 0.0, 0.0));
    nodes->add(2, CNode(2, 1.5, 0.0, 0.0));
    nodes->add(3, CNode(3, 1.5, -1.5, 0.0));
    // A y with more digits than an eight-character field holds, to test how the field is cut.
    nodes->add(4, CNode(4, 0.0, 12.3456789, 0.0));
    CElementSet* elements = model->getElementSet();
    elements->addTria(1, CTria(1, 1, 2, 3));
    elements->addQuad(2, CQuad(2, 1, 2, 3, 4));
    elements->addRod(3, CRod(3, 1, 2));
    elements->addHexa(4, CHexa(4, 1, 2, 3, 4, 1, 2, 3, 4));
    // flags = 0 makes this the dead triangle the writer leaves out.
    elements->addTria(5, CTria(5, 4, 3, 2))->flags = 0;
    addComponent(*model, 1, L"plate", {1});
    addComponent(*model, 2, L"skin", {2, 4});
    return model;
}

const char* const hyperMeshHeader =
    "$$\n"
    "$$------------------------------------------------------------------------------$\n"
    "$$    HyperMesh name and color information for generic components               $\n"
    "$$------------------------------------------------------------------------------$\n";

} // namespace

TEST(CNastranFileWriter, WritesTheCardsAndTheHyperMeshBlockByteForByte) {
    const auto model = sampleModel();
    OutputPath out(L"sample.nas");
    CNastranFileWriter writer;
    EXPECT_EQ(writer.getFormatName(), L"Nastran");
    ASSERT_TRUE(writer.write(model.get(), out.path()));
    // Name and number fields are eight characters each, and the component id is the second field,
    // 0 for the rod that no component holds. CHEXA's eight nodes continue on a line starting with
    // +.
    const std::string expected =
        std::string("$$\n$$  GRID Data\n$$\n"
                    "GRID           1        0.0000000.0000000.000000\n"
                    "GRID           2        1.5000000.0000000.000000\n"
                    "GRID           3        1.500000-1.500000.000000\n"
                    "GRID           4        0.00000012.345670.000000\n"
                    "$$\n$$  CROD Data\n$$\n"
                    "CROD           3       0       1       2\n"
                    "$$\n$$  CTRIA3 Data\n$$\n"
                    "CTRIA3         1       1       1       2       3\n"
                    "$$\n$$  CQUAD4 Data\n$$\n"
                    "CQUAD4         2       2       1       2       3       4\n"
                    "$$\n$$  CHEXA Data\n$$\n"
                    "CHEXA          4       2       1       2       3       4       1       2+\n"
                    "+              3       4\n") +
        hyperMeshHeader +
        "$HMNAME COMP                   1\"plate\"\n"
        "$HMCOLOR COMP                  1       1\n"
        "$\n"
        "$HMNAME COMP                   2\"skin\"\n"
        "$HMCOLOR COMP                  2       2\n"
        "$\n";
    const std::string text = out.text();
    EXPECT_EQ(withoutCr(text), expected);
    // Every line ends in CR LF, so the file is one byte longer per line than the LF text.
    EXPECT_EQ(text.size(), expected.size() + std::count(expected.begin(), expected.end(), '\n'))
        << "CR LF on every line";
    EXPECT_EQ(writer.getNodeCount(), 4u);
    EXPECT_EQ(writer.getElementCount(), 4u) << "the dead triangle is neither written nor counted";
}

TEST(CNastranFileWriter, CoordinatesKeepTheirIntegerDigitsInEightColumns) {
    // The fixed form keeps as many digits as fit in eight characters. When the integer part alone
    // needs more, the value takes a mantissa and an E exponent, as 123456789 gives 1.2346E8. 1e-7
    // rounds to zero.
    const std::vector<std::pair<double, std::string>> cases = {
        {1.5, "1.500000"},         {-1.5, "-1.50000"},        {12.3456789, "12.34567"},
        {12345678.9, "12345678"},  {-1234567.5, "-1234567"},  {123456789.0, "1.2346E8"},
        {-12345678.0, "-1.235E7"}, {999999999.9, "1.0000E9"}, {-1.0e300, "-1.0E300"},
        {1.0e-7, "0.000000"},
    };
    for (const auto& [value, text] : cases) {
        std::string field;
        ASSERT_TRUE(CNastranFileWriter::coordinateField(value, field)) << value;
        EXPECT_EQ(field, text) << value;
    }
    std::string field;
    EXPECT_FALSE(
        CNastranFileWriter::coordinateField(std::numeric_limits<double>::infinity(), field));
}

TEST(CNastranFileWriter, ValuesNoFieldCanHoldFailTheWriteAndKeepTheOldFile) {
    // Each block adds one value no field can hold. Every write fails, and the existing file keeps
    // its content.
    ScratchFile old("old\n", L"old.nas");
    {
        auto model = sampleModel();
        model->getElementSet()->addTria(6, CTria(6, 1, 2, 123456789));
        CNastranFileWriter writer;
        EXPECT_FALSE(writer.write(model.get(), old.path())) << "a node id of nine digits";
    }
    {
        auto model = sampleModel();
        // Stored under key 9, the node carries id 100000000, which the GRID card would need.
        model->getNodeSet()->add(9, CNode(100000000, 0.0, 0.0, 0.0));
        CNastranFileWriter writer;
        EXPECT_FALSE(writer.write(model.get(), old.path())) << "a GRID id of nine digits";
    }
    {
        auto model = sampleModel();
        model->getNodeSet()->add(9, CNode(9, std::nan(""), 0.0, 0.0));
        CNastranFileWriter writer;
        EXPECT_FALSE(writer.write(model.get(), old.path())) << "a coordinate that is no number";
    }
    EXPECT_EQ(readBytes(old.utf8Path()), "old\n");

    OutputPath out(L"none.nas");
    CNastranFileWriter writer;
    EXPECT_FALSE(writer.writeEntity(nullptr, out.path()));
    EXPECT_FALSE(writer.write(nullptr, out.path()));
    // Neither null call leaves a file behind.
    EXPECT_FALSE(out.exists()) << "no file for a null group or model";
}

TEST(CNastranFileWriter, ComponentsWithoutElementsAndColourIndicesCycleThroughFifteen) {
    CModel model(L"parts");
    model.getNodeSet()->add(7, CNode(7, 1.0, 2.0, 3.0));
    // Sixteen components with no elements, to see where the colour index wraps.
    for (int id = 1; id <= 16; ++id) {
        addComponent(model, id, L"c" + std::to_wstring(id), {});
    }
    OutputPath out(L"parts.nas");
    CNastranFileWriter writer;
    ASSERT_TRUE(writer.write(&model, out.path()));
    const std::string text = withoutCr(out.text());
    EXPECT_EQ(text.find("CTRIA3"), std::string::npos) << "empty stores write no block";
    // Component 15 gets colour 15, and component 16 wraps to 1.
    EXPECT_NE(text.find("$HMCOLOR COMP                 15      15\n"), std::string::npos);
    EXPECT_NE(text.find("$HMCOLOR COMP                 16       1\n"), std::string::npos);
}

TEST(CNastranFileWriter, ReadsBackWithTheSameIdsCoordinatesAndComponents) {
    auto model = sampleModel();
    // An x too large for the fixed form, so the write uses the exponent form.
    model->getNodeSet()->add(5, CNode(5, 123456789.0, -0.25, 3.0));
    OutputPath out(L"trip.nas");
    CNastranFileWriter writer;
    ASSERT_TRUE(writer.write(model.get(), out.path()));

    ConsoleCapture console;
    CNastranModelCreator reader(out.path());
    const std::unique_ptr<CModel> back(reader.createModel());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(console.text(), "");
    CNodeSet* nodes = back->getNodeSet();
    // 12.3456789 was cut to eight characters when written.
    EXPECT_EQ(nodes->find(4)->y, 12.34567) << "to eight characters";
    EXPECT_EQ(nodes->find(3)->y, -1.5);
    EXPECT_EQ(nodes->find(5)->x, 1.2346e8) << "the exponent form reads back";
    EXPECT_EQ(nodes->find(5)->y, -0.25);
    for (unsigned id = 1; id <= 4; ++id) {
        ASSERT_NE(back->getElementSet()->find(id), nullptr) << id;
        EXPECT_EQ(nodesOf(*back, id), nodesOf(*model, id)) << id;
    }
    EXPECT_EQ(back->getElementSet()->find(5), nullptr) << "the dead triangle";
    EXPECT_EQ(back->getElementSet()->find(4)->code(), 6u);
    const std::vector<CComponentEntity*> parts = components(*back);
    ASSERT_EQ(parts.size(), 3u);
    // The rod, written with component 0, comes back in a component with id 0 that stands first.
    EXPECT_EQ(parts[0]->id, 0) << "the rod's family";
    EXPECT_EQ(parts[1]->name, L"plate");
    EXPECT_EQ(parts[2]->name, L"skin");
    EXPECT_EQ(*parts[2]->elementIds, (std::vector<unsigned>{2, 4}));
    // Colour index 2 reads back as the palette's second colour.
    EXPECT_EQ(parts[2]->getColor(), paletteColor(2));
    EXPECT_EQ(back->getElementSet()->find(2)->partId, 2);
}

// The map from element to component follows the element ids in use.
TEST(CNastranFileWriter, HugeElementIdsKeepTheirComponentInOnePage) {
    auto model = sampleModel();
    model->getElementSet()->addTria(99999999, CTria(99999999, 1, 2, 3));
    addComponent(*model, 7, L"far", {99999999});
    OutputPath out(L"far.nas");
    CNastranFileWriter writer;
    ASSERT_TRUE(writer.write(model.get(), out.path()));
    // Two pages, one for the low ids and one for 99999999, rather than one for every range between
    // them.
    EXPECT_EQ(writer.componentOf.pageCount(), 2u);
    ConsoleCapture console;
    CNastranModelCreator reader(out.path());
    const std::unique_ptr<CModel> back(reader.createModel());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getElementSet()->find(99999999)->partId, 7);
    EXPECT_EQ(back->getElementSet()->find(1)->partId, 1);
}

TEST(CNastranFileWriter, WriteEntityWritesOneGroupsOwnSets) {
    CModel model(L"m");
    auto* group = new CBranchGroup(L"appended");
    // The group gets its own node and element sets, distinct from the model's.
    group->setNodeSet(std::make_unique<CNodeSet>());
    group->setElementSet(std::make_unique<CBasicElementSet>());
    group->nodeSet->add(3, CNode(3, 1.0, 1.0, 1.0));
    group->elementSet->addRod(8, CRod(8, 3, 3));
    auto* part = new CComponentEntity(6, L"inner");
    *part->elementIds = {8};
    group->addChild(own(part));
    model.root->addChild(own(group));
    OutputPath out(L"group.nas");
    CNastranFileWriter writer;
    // Writes the group's node 3, rod 8 with its component 6, and the name of inner.
    ASSERT_TRUE(writer.writeEntity(group, out.path()));
    const std::string text = withoutCr(out.text());
    EXPECT_NE(text.find("GRID           3        1.0000001.0000001.000000\n"), std::string::npos);
    EXPECT_NE(text.find("CROD           8       6       3       3\n"), std::string::npos);
    EXPECT_NE(text.find("$HMNAME COMP                   6\"inner\"\n"), std::string::npos);
}
