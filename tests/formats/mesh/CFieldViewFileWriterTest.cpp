/*
 * Tests the FieldView writer by writing models into ScratchFile targets, then either comparing the
 * exact text or reading the file back through CFieldViewModelCreator. readBack fails a test if the
 * reader prints anything. valuesOf lists a float set's values from its first to its end index.
 * addValues fills a new CAutoFloatValueSet at consecutive indexes from a given first index and
 * adds it to the model's collection. Each written file begins with header, uses CRLF line ends,
 * and then gives the variable names, nodes, boundary faces and variables sections. Later tests
 * cover formatValue, the set-collecting visitor and writes that fail.
 */
#include "formats/mesh/CFieldViewFileWriter.h"
#include "formats/mesh/CFieldViewModelCreator.h"
#include "model/mesh/CBasicElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/values/CAutoFloatValueSet.h"
#include "model/values/CStaticFloatValueSet.h"
#include "model/values/CValueSetCollection.h"
#include "model/values/CVectorValueSet.h"
#include "support/ConsoleCapture.h"
#include "support/MeshTestSupport.h"
#include "support/Own.h"
#include "support/ScratchFile.h"

#include <bit>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace mesh_test;

namespace {

std::string contents(const ScratchFile& file) {
    return readBytes(file.path());
}

// The console is captured for the read alone, so messages from a write do not reach this check.
std::unique_ptr<CModel> readBack(const ScratchFile& file) {
    ConsoleCapture console;
    CFieldViewModelCreator creator(file.path());
    std::unique_ptr<CModel> model(creator.createModel());
    EXPECT_EQ(console.text(), "");
    return model;
}

std::vector<double> valuesOf(const CValueSet* set) {
    std::vector<double> out;
    // This is a reference cast: a set that is no CFloatValueSet throws bad_cast rather than giving
    // a null pointer.
    const auto& values = dynamic_cast<const CFloatValueSet&>(*set);
    for (unsigned i = values.getFirstIndex(); i < values.getEndIndex(); ++i) {
        double v = 0.0;
        values.getValue(i, v);
        out.push_back(v);
    }
    return out;
}

CAutoFloatValueSet* addValues(CModel& model, const std::wstring& name, unsigned first,
                              const std::vector<double>& values) {
    auto* set = new CAutoFloatValueSet(name);
    for (std::size_t i = 0; i < values.size(); ++i) {
        set->setValue(first + static_cast<unsigned>(i), values[i]);
    }
    model.getValueSetCollection()->add(set);
    return set;
}

// This is written before any set, and it is all that a model without node, element or value sets
// gets.
const std::string header = "FIELDVIEW 1 1\r\n\r\nBOUNDARY TABLE\r\n1\r\n1 IC = 0 -> WALL\r\n\r\n";

} // namespace

// A model read from the common file (ids 1..n, triangles) is written as the reader's sections
// in the fixed layout, one value per node.
TEST(FieldViewWriter, TheCommonCaseIsWrittenInTheFixedLayout) {
    // The one entry of LINES CONNECTIVITY comes out as a two-node line "4 1" among the boundary
    // faces, so the written face count is 3.
    ScratchFile source("VARIABLE NAMES 1\npressure\nNODES 4\n0 0 0\n1.5 0 0\n1 -2.25 0\n0 1 1e3\n"
                       "BOUNDARY FACES 2\n1 3 1 2 3\n1 3 1 3 4\nLINES CONNECTIVITY 1\n1 4 1\n"
                       "VARIABLES\n         1.0         2.5        -3.0     0.00125\n");
    const std::unique_ptr<CModel> model = readBack(source);
    ASSERT_NE(model, nullptr);
    ScratchFile target("");
    CFieldViewFileWriter writer;
    ASSERT_TRUE(writer.write(model.get(), target.path()));
    // Coordinates take six decimals and widen when needed, as 1000.000000 does. Each face line
    // gives a leading 1, its node count and its nodes right-aligned in eight columns. The value -3
    // keeps twelve characters by dropping a mantissa digit.
    EXPECT_EQ(contents(target), header + "VARIABLE NAMES\r\n1\r\npressure\r\n\r\n"
                                         "NODES\r\n"
                                         "            4\r\n"
                                         " 0.000000  0.000000  0.000000\r\n"
                                         " 1.500000  0.000000  0.000000\r\n"
                                         " 1.000000 -2.250000  0.000000\r\n"
                                         " 0.000000  1.000000 1000.000000\r\n"
                                         "\r\n"
                                         "BOUNDARY FACES\r\n"
                                         "            3\r\n"
                                         "  1  3       1       2       3\r\n"
                                         "  1  3       1       3       4\r\n"
                                         "  1  2       4       1\r\n"
                                         "\r\n"
                                         "VARIABLES\r\n"
                                         " 1.00000e+00 2.50000e+00 -3.0000e+00 1.25000e-03\r\n");
    EXPECT_EQ(writer.getNodeCount(), 4u);
    EXPECT_EQ(writer.getElementCount(), 3u);
}

// Ids with gaps and quadrilaterals: the counts are the lines written and the faces refer to
// the nodes by their written position, so the file reads back as the same mesh.
TEST(FieldViewWriter, AModelWithGapsAndQuadsReadsBack) {
    // Node ids 2, 3, 7 and 10 are written at positions 1 to 4, which is how the read-back model
    // numbers them. The tetrahedron is skipped, and rod 13 refers to nodes 1 and 99, which the
    // model lacks.
    CModel model(L"gaps");
    CNodeSet& nodes = *model.getNodeSet();
    nodes.add(2, CNode(2, 0.5, 0, 0));
    nodes.add(3, CNode(3, 1, 0, 0));
    nodes.add(7, CNode(7, 1, 1.25, 0));
    nodes.add(10, CNode(10, 0, 1, -2));
    CElementSet& elements = *model.getElementSet();
    elements.addTria(5, CTria(5, 2, 3, 7));
    elements.addQuad(9, CQuad(9, 2, 3, 7, 10));
    elements.addTetra(11, CTetra(11, 2, 3, 7, 10));
    elements.addRod(12, CRod(12, 7, 10));
    elements.addRod(13, CRod(13, 1, 99));
    // Both sets span indexes 1 to 4 rather than the node ids, and they read back unchanged in that
    // order.
    addValues(model, L"p", 1, {1, -2, 3, 4});
    addValues(model, L"q", 1, {0.5, 0.25, 0.125, 1e-5});
    ScratchFile target("");
    CFieldViewFileWriter writer;
    ASSERT_TRUE(writer.write(&model, target.path()));
    EXPECT_EQ(writer.getNodeCount(), 4u);
    EXPECT_EQ(writer.getElementCount(), 4u) << "the tetrahedron has no face line";

    const std::unique_ptr<CModel> back = readBack(target);
    ASSERT_NE(back, nullptr);
    // Nodes and face lines are renumbered from 1, so end is 5 for four of each.
    EXPECT_EQ(back->getNodeSet()->end(), 5u);
    EXPECT_EQ(back->getNodeSet()->find(3)->y, 1.25);
    EXPECT_EQ(back->getNodeSet()->find(4)->z, -2.0);
    EXPECT_EQ(back->getElementSet()->end(), 5u);
    EXPECT_EQ(nodesOf(*back, 1), (std::vector<unsigned>{1, 2, 3}));
    EXPECT_EQ(nodesOf(*back, 2), (std::vector<unsigned>{1, 2, 3, 4}));
    EXPECT_EQ(nodesOf(*back, 3), (std::vector<unsigned>{3, 4}));
    // Rod 13's absent nodes come back as 0: the element is kept, but it points at no node.
    EXPECT_EQ(nodesOf(*back, 4), (std::vector<unsigned>{0, 0})) << "nodes the model lacks";
    const CValueSetCollection& sets = *back->getValueSetCollection();
    ASSERT_EQ(sets.count(), 2u);
    EXPECT_EQ(valuesOf(sets.get(0)), (std::vector<double>{1, -2, 3, 4}));
    EXPECT_EQ(valuesOf(sets.get(1)), (std::vector<double>{0.5, 0.25, 0.125, 1e-5}));
}

// Node ids spread over eight digits: the faces refer to the nodes' written positions, the
// values kept by node id go a column per node, and the file reads back as the same mesh.
TEST(FieldViewWriter, NodeIdsSpreadOverEightDigitsReadBackInTheirOrder) {
    CModel model(L"spread");
    CNodeSet& nodes = *model.getNodeSet();
    // Added out of order, the nodes read back with x equal to position minus one. So 10,000,003,
    // 55,555,555, 55,555,556 and 99,999,999 take positions 1 to 4 in ascending id.
    nodes.add(99'999'999, CNode(99'999'999, 3, 0, 0));
    nodes.add(10'000'003, CNode(10'000'003, 0, 0, 0));
    nodes.add(55'555'555, CNode(55'555'555, 1, 0, 0));
    nodes.add(55'555'556, CNode(55'555'556, 2, 0, 0));
    CElementSet& elements = *model.getElementSet();
    // The triangle's nodes become positions 4, 1 and 3, and the rod's nodes become 2 and 4, as the
    // read-back checks show.
    elements.addTria(12'345'678, CTria(12'345'678, 99'999'999, 10'000'003, 55'555'556));
    elements.addRod(98'765'432, CRod(98'765'432, 55'555'555, 99'999'999));
    auto* byId = new CAutoFloatValueSet(L"x");
    // This set is indexed by node id, so its range spans eight digits while only four indexes hold
    // values; the written row still has just one value per node, each x plus 0.5.
    nodes.forEachNode([byId](unsigned id, CNode* node) { byId->setValue(id, node->x + 0.5); });
    model.getValueSetCollection()->add(byId);
    ScratchFile target("");
    CFieldViewFileWriter writer;
    ASSERT_TRUE(writer.write(&model, target.path()));
    EXPECT_EQ(writer.getNodeCount(), 4u);
    EXPECT_NE(contents(target).find("VARIABLES\r\n"
                                    " 5.00000e-01 1.50000e+00 2.50000e+00 3.50000e+00\r\n"),
              std::string::npos)
        << contents(target);

    const std::unique_ptr<CModel> back = readBack(target);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getNodeSet()->end(), 5u);
    for (unsigned id = 1; id <= 4; ++id) {
        EXPECT_EQ(back->getNodeSet()->find(id)->x, id - 1.0) << id;
    }
    EXPECT_EQ(nodesOf(*back, 1), (std::vector<unsigned>{4, 1, 3}));
    EXPECT_EQ(nodesOf(*back, 2), (std::vector<unsigned>{2, 4}));
    ASSERT_EQ(back->getValueSetCollection()->count(), 1u);
    EXPECT_EQ(valuesOf(back->getValueSetCollection()->get(0)),
              (std::vector<double>{0.5, 1.5, 2.5, 3.5}));
}

// Node values kept by id on a mesh with gaps: one per node, in the nodes' order, where every
// index of the range once took a column and shifted the values after the first gap.
TEST(FieldViewWriter, NodeValuesKeptByIdFollowTheirNodes) {
    CModel model(L"gaps");
    // Ids 1, 2 and 4 leave a gap at 3.
    for (unsigned id : {1u, 2u, 4u}) {
        model.getNodeSet()->add(id, CNode(id, id, 0, 0));
    }
    // "by id" holds a value at every index from 1 to 4, and its written values are those of ids 1,
    // 2 and 4, which drops the 0 at the gap. "by position" ends at index 3 and writes its three
    // values as they stand.
    addValues(model, L"by id", 1, {10, 20, 0, 40});
    addValues(model, L"by position", 1, {1, 2, 3});
    ScratchFile target("");
    CFieldViewFileWriter writer;
    ASSERT_TRUE(writer.write(&model, target.path()));
    EXPECT_NE(contents(target).find("VARIABLES\r\n"
                                    " 1.00000e+01 2.00000e+01 4.00000e+01\r\n"
                                    " 1.00000e+00 2.00000e+00 3.00000e+00\r\n"),
              std::string::npos)
        << contents(target);
}

// Sets of node values that hold fewer indexes than there are nodes, or begin past node 1, take
// a column per node all the same: the reader gives each set one value per node, so a short set
// would take the first values of the set after it.
TEST(FieldViewWriter, NodeValuesShortOfTheNodesKeepTheSetsAfterThem) {
    CModel model(L"short");
    for (unsigned id = 1; id <= 4; ++id) {
        model.getNodeSet()->add(id, CNode(id, id, 0, 0));
    }
    // The first set stops at index 2 and the second starts at 2, so in the expected text their
    // missing columns are twelve blanks each rather than left out.
    addValues(model, L"first two", 1, {1, 2});
    addValues(model, L"last three", 2, {20, 30, 40});
    addValues(model, L"whole", 1, {-1, -2, -3, -4});
    ScratchFile target("");
    ASSERT_TRUE(CFieldViewFileWriter().write(&model, target.path()));
    EXPECT_NE(contents(target).find("VARIABLES\r\n"
                                    " 1.00000e+00 2.00000e+00                        \r\n"
                                    "             2.00000e+01 3.00000e+01 4.00000e+01\r\n"
                                    " -1.0000e+00"),
              std::string::npos)
        << contents(target);

    const std::unique_ptr<CModel> back = readBack(target);
    ASSERT_NE(back, nullptr);
    const CValueSetCollection& sets = *back->getValueSetCollection();
    ASSERT_EQ(sets.count(), 3u);
    EXPECT_EQ(valuesOf(sets.get(2)), (std::vector<double>{-1, -2, -3, -4}));
    double value = 0.0;
    // Index 4 of the second set reads back as 40, so the blank columns kept its values on their
    // nodes.
    ASSERT_TRUE(dynamic_cast<const CFloatValueSet&>(*sets.get(1)).getValue(4, value));
    EXPECT_EQ(value, 40.0);
}

// Each set from its first to its end index, six to a row; only those sets are named.
TEST(FieldViewWriter, ValueSetsAreWrittenOverTheirIndexRangeAndNamedOnlyThen) {
    CModel model(L"values");
    for (unsigned id = 1; id <= 7; ++id) {
        model.getNodeSet()->add(id, CNode(id, id, 0, 0));
    }
    // Seven nodes and seven values: the row breaks after six, leaving the 7 alone on the next
    // line.
    CAutoFloatValueSet* x = addValues(model, L"Velocity X", 1, {1, 2, 3, 4, 5, 6, 7});
    // The empty set, the cleared static set and the vector built on x are each left out of the
    // names, which leaves a count of 2.
    model.getValueSetCollection()->add(new CAutoFloatValueSet(L"empty"));
    auto* released = new CStaticFloatValueSet(L"released");
    released->allocate(3, 1);
    released->clear();
    model.getValueSetCollection()->add(released);
    auto* vector = new CVectorValueSet(L"Velocity");
    vector->xComponent = x;
    vector->yComponent = x;
    model.getValueSetCollection()->add(vector);
    addValues(model, L"Velocity Y", 1, {-1, -2, -3, -4, -5, -6, -7});

    ScratchFile target("");
    CFieldViewFileWriter writer;
    ASSERT_TRUE(writer.write(&model, target.path()));
    const std::string text = contents(target);
    EXPECT_NE(text.find("VARIABLE NAMES\r\n2\r\nVelocity X\r\nVelocity Y\r\n\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("VARIABLES\r\n"
                        " 1.00000e+00 2.00000e+00 3.00000e+00 4.00000e+00 5.00000e+00 "
                        "6.00000e+00\r\n 7.00000e+00\r\n -1.0000e+00"),
              std::string::npos)
        << text;

    const std::unique_ptr<CModel> back = readBack(target);
    ASSERT_NE(back, nullptr);
    const CValueSetCollection& sets = *back->getValueSetCollection();
    ASSERT_EQ(sets.count(), 3u) << "two scalars and the velocity made of them";
    EXPECT_EQ(valuesOf(sets.get(0)), (std::vector<double>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(valuesOf(sets.get(1)), (std::vector<double>{-1, -2, -3, -4, -5, -6, -7}));
}

// The reader gives every variable's values to the nodes: a set of element values would run
// into the sets after it. Such sets are left out and named; the rest reads back whole.
TEST(FieldViewWriter, ElementValuesAreLeftOutAndNamed) {
    CModel model(L"cells");
    for (unsigned id = 1; id <= 4; ++id) {
        // id % 2 and id / 3 place the four nodes at (1,0), (0,0), (1,1) and (0,1).
        model.getNodeSet()->add(id, CNode(id, id % 2, id / 3, 0));
    }
    model.getElementSet()->addTria(1, CTria(1, 1, 2, 3));
    model.getElementSet()->addTria(2, CTria(2, 1, 3, 4));
    // P and Q are marked per element: the warning names both in the order they were added, and
    // only V and W are named and written.
    addValues(model, L"P", 1, {0.5, 1.5})->location = CValueSet::perElement;
    addValues(model, L"V", 1, {1, 2, 3, 4});
    addValues(model, L"Q", 1, {7, 8})->location = CValueSet::perElement;
    addValues(model, L"W", 1, {-1, -2, -3, -4});
    ScratchFile target("");
    CFieldViewFileWriter writer;
    // The capture is opened before the write so that its warning lands in the captured text.
    ConsoleCapture console;
    ASSERT_TRUE(writer.write(&model, target.path()));
    EXPECT_EQ(console.text(), "Warnning : a FieldView file holds values per node only; the element "
                              "values \"P\", \"Q\" were left out.\n");
    EXPECT_NE(contents(target).find("VARIABLE NAMES\r\n2\r\nV\r\nW\r\n\r\n"), std::string::npos)
        << contents(target);

    const std::unique_ptr<CModel> back = readBack(target);
    ASSERT_NE(back, nullptr);
    const CValueSetCollection& sets = *back->getValueSetCollection();
    ASSERT_EQ(sets.count(), 2u);
    EXPECT_EQ(sets.get(0)->name, L"V");
    EXPECT_EQ(valuesOf(sets.get(0)), (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(sets.get(1)->name, L"W");
    EXPECT_EQ(valuesOf(sets.get(1)), (std::vector<double>{-1, -2, -3, -4}));

    CModel nodal(L"nodal");
    nodal.getNodeSet()->add(1, CNode(1, 0, 0, 0));
    addValues(nodal, L"V", 1, {1});
    // A fresh capture is used for the second write, which leaves nothing out and so prints
    // nothing.
    ConsoleCapture quiet;
    ASSERT_TRUE(CFieldViewFileWriter().write(&nodal, target.path()));
    EXPECT_EQ(quiet.text(), "") << "nothing left out, nothing said";
}

// A writer written again writes its second model as a writer of its own would: the sets it
// gathered for the first, those it left out and its counts do not carry over.
TEST(FieldViewWriter, AWriterWrittenAgainStartsAfresh) {
    // fan(n) makes n nodes on a zigzag and n - 2 triangles sharing node 1. It also adds one
    // element set under the given name and a node set whose values, 10n + id, differ between the
    // two models.
    const auto fan = [](unsigned nodes, const std::wstring& elementValues) {
        auto model = std::make_unique<CModel>(L"fan");
        std::vector<double> values;
        for (unsigned id = 1; id <= nodes; ++id) {
            model->getNodeSet()->add(id, CNode(id, id, id % 2, 0));
            values.push_back(10.0 * nodes + id);
        }
        for (unsigned id = 1; id + 2 <= nodes; ++id) {
            model->getElementSet()->addTria(id, CTria(id, 1, id + 1, id + 2));
        }
        addValues(*model, elementValues, 1, {0.5})->location = CValueSet::perElement;
        addValues(*model, L"V" + std::to_wstring(nodes), 1, values);
        return model;
    };
    const auto first = fan(3, L"P");
    const auto second = fan(5, L"Q");
    ScratchFile once("");
    ScratchFile again("");
    ScratchFile alone("");
    CFieldViewFileWriter writer;
    CFieldViewFileWriter fresh;
    {
        // The first write's warning about P stays in its own capture, so the later check sees only
        // the second write's output.
        ConsoleCapture firstWrite;
        ASSERT_TRUE(writer.write(first.get(), once.path()));
    }
    ConsoleCapture console;
    ASSERT_TRUE(writer.write(second.get(), again.path()));
    EXPECT_EQ(console.text(), "Warnning : a FieldView file holds values per node only; the element "
                              "values \"Q\" were left out.\n");
    ASSERT_TRUE(fresh.write(second.get(), alone.path()));
    // Identical bytes from the reused writer and the fresh one show that nothing gathered for the
    // first model reaches the second file; the counts 5 and 3 belong to the five-node fan.
    EXPECT_EQ(contents(again), contents(alone));
    EXPECT_EQ(writer.getNodeCount(), 5u);
    EXPECT_EQ(writer.getElementCount(), 3u);
}

// Each case's text is twelve characters wide. The mantissa loses digits as a minus sign or a
// three-digit exponent takes room, and infinity and the missing value are right-aligned.
TEST(FieldViewWriter, EveryValueTakesOneTwelveCharacterColumn) {
    const double missing = std::bit_cast<double>(std::uint64_t{0xFFF8000000000000});
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1.0, " 1.00000e+00"},
        {-1.0, " -1.0000e+00"},
        {0.0, " 0.00000e+00"},
        {-0.0, " -0.0000e+00"},
        {123456.789, " 1.23457e+05"},
        {1e100, " 1.0000e+100"},
        {-2.5e-100, " -2.500e-100"},
        {4.9e-324, " 4.9407e-324"},
        {std::numeric_limits<double>::infinity(), "         inf"},
        {missing, "        -nan"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CFieldViewFileWriter::formatValue(c.value), c.text) << c.value;
    }
}

// A CBranchGroup child with a node set of its own goes under the root, and a CComponentEntity with
// another node set goes below that child.
TEST(FieldViewWriter, OnlyTheSetsOfBranchGroupsAreCollected) {
    CModel model(L"tree");
    auto* child = new CBranchGroup(L"child");
    child->setNodeSet(std::make_unique<CNodeSet>());
    auto* component = new CComponentEntity(L"part");
    component->setNodeSet(std::make_unique<CNodeSet>());
    child->addChild(own(component));
    model.root->addChild(own(child));

    std::vector<CNodeSet*> nodeSets;
    std::vector<CElementSet*> elementSets;
    std::vector<CValueSetCollection*> collections;
    CCollectSetVisitor collector(&nodeSets, &elementSets, &collections);
    model.accept(collector);
    // The model's node set comes first, then the child group's; the component's set is not
    // collected, and only the model contributes an element set.
    EXPECT_EQ(nodeSets, (std::vector<CNodeSet*>{model.getNodeSet(), child->nodeSet.get()}));
    EXPECT_EQ(elementSets, (std::vector<CElementSet*>{model.getElementSet()}));
    EXPECT_EQ(collections, (std::vector<CValueSetCollection*>{model.getValueSetCollection()}))
        << "a group without a collection of its own adds none";
}

TEST(FieldViewWriter, WhatCannotBeWrittenAnswersFalse) {
    CFieldViewFileWriter writer;
    EXPECT_EQ(writer.getFormatName(), L"FieldView");
    // A null model and a path in a folder that does not exist both answer false, and the failed
    // write leaves the node count at 0.
    EXPECT_FALSE(writer.write(nullptr, L"/tmp/unused.fvw"));
    CModel model(L"m");
    EXPECT_FALSE(writer.write(&model, L"/nonexistent/folder/out.fvw"));
    EXPECT_EQ(writer.getNodeCount(), 0u);
}

TEST(FieldViewWriter, AModelWithoutSetsGetsTheHeaderOnly) {
    CModel model(L"bare");
    // All three of the root's sets are removed, so nothing past the header is written.
    model.root->setNodeSet(nullptr);
    model.root->setElementSet(nullptr);
    model.root->setValueSetCollection(nullptr);
    ScratchFile target("");
    CFieldViewFileWriter writer;
    ASSERT_TRUE(writer.write(&model, target.path()));
    EXPECT_EQ(contents(target), header);
}
