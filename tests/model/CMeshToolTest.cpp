/*
 * Exercises CMeshTool's grid builders and the tree a CModel starts with. Each test builds a model,
 * asks the shared tool for a grid, then walks from the model's component group down to the created
 * group or component. It then checks node coordinates through address(id), cell connectivity
 * through the cellNodes helper, and element ids. The masked-grid tests feed a float value set
 * whose value at each node's index becomes that node's height. There, marked samples remove their
 * nodes while every cell stays.
 */
#include "model/mesh/CMeshTool.h"
#include "foundation/MissingValue.h"
#include "model/mesh/CNodeSet.h"
#include "model/mesh/COrderedElementSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/values/CStaticFloatValueSet.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

// All tests call the grid builders on this one const instance, so each result depends only on the
// model and arguments that test passes.
const CMeshTool meshTool;

// Returns an empty list when the set finds no cell for the id. An id past the grid then compares
// equal to {} instead of dereferencing null.
std::vector<unsigned> cellNodes(CElementSet* set, unsigned id) {
    const CElement* e = set->find(id);
    if (e == nullptr)
        return {};
    return std::vector<unsigned>(e->nodes, e->nodes + e->nodeCount());
}

// The constructor's second argument names both the model and its root, and the root always starts
// with the Component, Contour and Vector groups in that order.
TEST(CModel, BuildsTheStandardTree) {
    CModel model(L"/data/m.csv", L"Model A");
    ASSERT_NE(model.root, nullptr);
    EXPECT_EQ(model.root->name, L"Model A");
    EXPECT_EQ(model.name, L"Model A");
    ASSERT_EQ(model.root->childCount(), 3u);
    EXPECT_EQ(model.root->childAt(0), model.componentGroup);
    EXPECT_EQ(model.componentGroup->name, L"Component");
    EXPECT_EQ(model.root->childAt(1)->name, L"Contour");
    EXPECT_EQ(model.root->childAt(2)->name, L"Vector");
    EXPECT_NE(model.getNodeSet(), nullptr);
    EXPECT_NE(model.getElementSet(), nullptr);
    EXPECT_NE(model.getValueSetCollection(), nullptr);

    // buildTree starts a fresh tree: the model's name becomes empty, the root is renamed "Root",
    // and componentGroup ends up with no children.
    model.buildTree();
    EXPECT_EQ(model.name, L"");
    EXPECT_EQ(model.root->name, L"Root");
    EXPECT_EQ(model.componentGroup->childCount(), 0u);
}

TEST(CMeshTool, TwoByTwoGridInAGroupOfItsOwn) {
    CModel model(L"m");
    // A width of 4 and a height of 2 over 2 by 2 cells give a step of 2 in x and 1 in y, so 3 by 3
    // = 9 nodes. Passing true puts the grid in its own group named by the last argument, and the
    // test expects that group and its component to be unpickable.
    ASSERT_TRUE(meshTool.makeGridComponent(4.0, 2.0, 0.0, 0.0, 0.0, 2, 2, &model, true, L"Square"));
    ASSERT_EQ(model.componentGroup->childCount(), 1u);
    auto* group = dynamic_cast<CBranchGroup*>(model.componentGroup->childAt(0));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->name, L"Square");
    EXPECT_FALSE(group->pickable);
    ASSERT_EQ(group->childCount(), 1u);
    auto* component = dynamic_cast<CComponentEntity*>(group->childAt(0));
    ASSERT_NE(component, nullptr);
    EXPECT_FALSE(component->pickable);
    EXPECT_EQ(*component->elementIds, (std::vector<unsigned>{1, 2, 3, 4}));

    CNodeSet* nodes = group->nodeSet.get();
    ASSERT_NE(nodes, nullptr);
    // Nodes run row by row with x fastest: id = j * 3 + i + 1. For example, id 5 is i = 1, j = 1,
    // which gives (2, 1).
    const double expected[9][2] = {{0, 0}, {2, 0}, {4, 0}, {0, 1}, {2, 1},
                                   {4, 1}, {0, 2}, {2, 2}, {4, 2}};
    for (unsigned id = 1; id <= 9; ++id) {
        const CNode* node = *nodes->address(id);
        ASSERT_NE(node, nullptr) << id;
        EXPECT_EQ(node->x, expected[id - 1][0]) << id;
        EXPECT_EQ(node->y, expected[id - 1][1]) << id;
        EXPECT_EQ(node->z, 0.0) << id;
    }
    EXPECT_EQ(*nodes->address(10), nullptr);

    CElementSet* cells = group->elementSet.get();
    // Each cell lists its corners counter-clockwise from its low corner. Cell 1 is nodes 1, 2, 5,
    // 4, that is (0,0), (2,0), (2,1), (0,1), and the next row of cells starts 3 node ids higher.
    EXPECT_EQ(cellNodes(cells, 1), (std::vector<unsigned>{1, 2, 5, 4}));
    EXPECT_EQ(cellNodes(cells, 2), (std::vector<unsigned>{2, 3, 6, 5}));
    EXPECT_EQ(cellNodes(cells, 3), (std::vector<unsigned>{4, 5, 8, 7}));
    EXPECT_EQ(cellNodes(cells, 4), (std::vector<unsigned>{5, 6, 9, 8}));
    EXPECT_TRUE(cellNodes(cells, 5).empty());
}

TEST(CMeshTool, WithoutGroupTheSetsReplaceTheRootsAndNullModelFails) {
    CModel model(L"m");
    // One cell in x and none in y give a single row of 2 nodes starting at the origin (10, 20, 3).
    // With a width of 1, node 2 sits at x = 11, and no node 3 exists.
    EXPECT_TRUE(meshTool.makeGridComponent(1.0, 1.0, 10.0, 20.0, 3.0, 1, 0, &model, L"grid"));
    ASSERT_EQ(model.componentGroup->childCount(), 1u);
    auto* component = dynamic_cast<CComponentEntity*>(model.componentGroup->childAt(0));
    ASSERT_NE(component, nullptr);
    // One row of nodes, no cells.
    EXPECT_TRUE(component->elementIds->empty());
    CNodeSet* nodes = model.getNodeSet();
    // Here no group of its own is made: the component sits directly under componentGroup, and the
    // model's own node set and element set hold the grid, the element set being a
    // COrderedElementSet.
    ASSERT_NE(dynamic_cast<COrderedElementSet*>(model.getElementSet()), nullptr);
    ASSERT_NE(*nodes->address(2), nullptr);
    EXPECT_EQ((*nodes->address(2))->x, 11.0);
    EXPECT_EQ((*nodes->address(2))->y, 20.0);
    EXPECT_EQ((*nodes->address(2))->z, 3.0);
    EXPECT_EQ(*nodes->address(3), nullptr);

    // A null model makes the builder return false instead of building anything.
    EXPECT_FALSE(meshTool.makeGridComponent(1.0, 1.0, 0.0, 0.0, 0.0, 2, 2, nullptr, L"none"));
}

// A 3 x 2 node grid whose heights come from values 1..6; the marker removes its node.
TEST(CMeshTool, MaskedGridTakesHeightsAndDropsMissingSamples) {
    CModel model(L"m");
    CStaticFloatValueSet values(L"Height");
    // Index n holds the value for node n. The grid's 6 nodes use indices 1..6, and heights start
    // at 10 + index, so node 6 gets 16.
    ASSERT_TRUE(values.allocate(8, 0)); // indices 0..7: 0 and 7 lie outside the grid
    for (unsigned i = 0; i < 8; ++i)
        values.setValue(i, 10.0 + i);
    // Index 5 takes the missing-value marker, so node 5 must be removed rather than given a
    // height.
    values.setValue(5, missingValue);
    values.setValue(4, std::bit_cast<double>(0x7FF8000000000000ULL)); // the positive twin
    values.setValue(3, std::bit_cast<double>(0x7FF8000000000001ULL)); // another NaN stays
    // The arguments are model, two step sizes, 3 by 2 nodes, the value set and a component id. The
    // new group and component are both named after the value set, and the component keeps id 7 and
    // stays pickable.
    CComponentEntity* component =
        meshTool.makeGridComponentMasked(&model, 2.0, 1.0, 3, 2, &values, 7);
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->id, 7);
    EXPECT_EQ(component->name, L"Height");
    EXPECT_TRUE(component->pickable);
    // 3 by 2 nodes form 2 by 1 cells, hence element ids 1 and 2.
    EXPECT_EQ(*component->elementIds, (std::vector<unsigned>{1, 2}));
    CEntityGroup* group = component->parent;
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->name, L"Height");
    EXPECT_EQ(group->parent, model.componentGroup);

    CNodeSet* nodes = group->nodeSet.get();
    EXPECT_EQ((*nodes->address(1))->z, 11.0);
    EXPECT_EQ((*nodes->address(2))->z, 12.0);
    // The other NaN pattern is kept bit for bit as node 3's height, so only the two marker
    // patterns drop a node.
    EXPECT_EQ(std::bit_cast<std::uint64_t>((*nodes->address(3))->z), 0x7FF8000000000001ULL);
    EXPECT_EQ(*nodes->address(4), nullptr);
    EXPECT_EQ(*nodes->address(5), nullptr);
    EXPECT_EQ((*nodes->address(6))->z, 16.0);
    // Cells stay, still naming the removed nodes.
    EXPECT_EQ(cellNodes(group->elementSet.get(), 2), (std::vector<unsigned>{2, 3, 6, 5}));
    EXPECT_EQ(cellNodes(group->elementSet.get(), 1).size(), 4u);
}

TEST(CMeshTool, MaskedGridWithoutNodesIsAnEmptyComponent) {
    // A zero node count on either axis still returns a component, but with no elements, and both
    // of its group's sets end at 0.
    for (const auto& [nodesX, nodesY] : {std::pair{0u, 3u}, std::pair{3u, 0u}}) {
        CModel model(L"m");
        CStaticFloatValueSet values(L"V");
        ASSERT_TRUE(values.allocate(3, 1));
        CComponentEntity* component =
            meshTool.makeGridComponentMasked(&model, 1.0, 1.0, nodesX, nodesY, &values, 1);
        ASSERT_NE(component, nullptr);
        EXPECT_TRUE(component->elementIds->empty());
        EXPECT_EQ(component->parent->nodeSet->end(), 0u);
        EXPECT_EQ(component->parent->elementSet->end(), 0u);
    }
    // One node per row: a single column of nodes, no cells.
    CModel model(L"m");
    CStaticFloatValueSet values(L"V");
    // allocate(2, 1) gives indices 1 and 2, matching node ids 1 and 2 of the column.
    ASSERT_TRUE(values.allocate(2, 1));
    values.setValue(2, 5.0);
    CComponentEntity* column = meshTool.makeGridComponentMasked(&model, 1.0, 4.0, 1, 2, &values, 1);
    EXPECT_TRUE(column->elementIds->empty());
    // With one node per row, the second step size (4.0) spaces the rows, so node 2 sits at y = 4
    // and takes value 5 as its height.
    EXPECT_EQ((*column->parent->nodeSet->address(2))->y, 4.0);
    EXPECT_EQ((*column->parent->nodeSet->address(2))->z, 5.0);
}

} // namespace
