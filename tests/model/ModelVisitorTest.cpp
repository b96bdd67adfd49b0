/*
 * Tests the visitors that walk the entity tree: finding branch groups by name, scaling node
 * coordinates, renumbering nodes and then elements along with the parts that list them, and
 * collecting component entities. The helpers build trees whose parents own each child while the
 * test keeps raw pointers. Node renumbering runs before element renumbering, and the element pass
 * still sees the old element ids left in parts by the node pass.
 */
#include "model/mesh/CBasicElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/visitors/CCollectComponentVisitor.h"
#include "model/visitors/CFindEntityVisitor.h"
#include "model/visitors/CRenumberElemVisitor.h"
#include "model/visitors/CRenumberNodeVisitor.h"
#include "model/visitors/CResizeModelVisitor.h"
#include "support/Own.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Routes visits to visitContour and clones to null.
struct Contour : CEntityGroup {
    using CEntityGroup::CEntityGroup;
    void accept(CApplicationVisitor& v) override { v.visitContour(*this); }
    CEntityNode* clone(CEntityNode*) override { return nullptr; }
};

// The parent takes ownership; the returned pointer stays valid while the parent lives.
CBranchGroup* branch(CEntityGroup& parent, const wchar_t* name) {
    auto* group = new CBranchGroup(name);
    parent.addChild(own(group));
    return group;
}

CBranchGroup* find(CBranchGroup& root, const wchar_t* name) {
    CFindEntityVisitor visitor(name);
    root.accept(visitor);
    // found stays null when no branch group carries the name.
    return visitor.found;
}

TEST(CFindEntityVisitor, FindsBranchGroupsByExactNameAndTheLastMatchWins) {
    CBranchGroup root(L"Root");
    CBranchGroup* component = branch(root, L"Component");
    branch(root, L"Contour");
    branch(root, L"Vector");
    CBranchGroup* nested = branch(*component, L"Component");
    component->addChild(std::make_unique<CComponentEntity>(1, L"Part"));
    EXPECT_EQ(find(root, L"Root"), &root);
    // The nested Component is visited after its parent, so the last match is returned; Part is a
    // component entity, not a branch group, so it is never found.
    EXPECT_EQ(find(root, L"Component"), nested);
    EXPECT_EQ(find(root, L"component"), nullptr);
    EXPECT_EQ(find(root, L"Part"), nullptr);
}

CNodeSet* nodesAt(std::initializer_list<unsigned> ids, double x) {
    auto* nodes = new CNodeSet;
    for (unsigned id : ids) {
        // Every node of the set gets the same x, with y and z of 1.
        nodes->add(id, CNode(id, x, 1, 1));
    }
    return nodes;
}

TEST(CResizeModelVisitor, ScalesEveryGroupsOwnNodesOnce) {
    CBranchGroup root(L"Root");
    root.setNodeSet(own(nodesAt({1, 2}, 1.5)));
    auto* contour = new Contour(L"Contour");
    contour->setNodeSet(own(nodesAt({1}, 3.0)));
    root.addChild(own(contour));
    auto* component = new CComponentEntity(1, L"c");
    component->setNodeSet(own(nodesAt({1}, 5.0)));
    root.addChild(own(component));

    CResizeModelVisitor unit(1.0, 1.0, 1.0);
    root.accept(unit);
    EXPECT_EQ(root.nodeSet->at(1)->x, 1.5);

    // Scaling x by 2 doubles the root's nodes (1.5 to 3.0) and the contour's (3.0 to 6.0) but
    // leaves the component's own node set at 5.0 and y at 1.0.
    CResizeModelVisitor twice(2.0, 1.0, 1.0);
    root.accept(twice);
    EXPECT_EQ(root.nodeSet->at(1)->x, 3.0);
    EXPECT_EQ(root.nodeSet->at(2)->x, 3.0);
    EXPECT_EQ(root.nodeSet->at(2)->y, 1.0);
    EXPECT_EQ(contour->nodeSet->at(1)->x, 6.0);
    EXPECT_EQ(component->nodeSet->at(1)->x, 5.0);
}

TEST(RenumberVisitors, NodePassThenElementPassCarryIdsThroughTheirMaps) {
    CBranchGroup root(L"Root");
    root.setNodeSet(own(nodesAt({3, 5, 9}, 0)));
    auto* elements = new CBasicElementSet;
    elements->addRod(5, CRod(5, 3, 9));
    elements->addRod(7, CRod(7, 5, 9));
    elements->addRod(9, CRod(9, 9, 3));
    // With rod 7 removed, only elements 5 and 9 remain to be numbered.
    elements->remove(7);
    root.setElementSet(own(elements));
    CBranchGroup* parts = branch(root, L"Component");
    auto* component = new CComponentEntity(1, L"c");
    *component->elementIds = {9, 7, 5};
    parts->addChild(own(component));
    auto* pins =
        parts->addChild(std::make_unique<CComponentEntity>(2, L"pins", ComponentKind::nodePart));
    *pins->nodeIds = {9, 5};

    CRenumberNodeVisitor nodePass;
    root.accept(nodePass);
    const CIdMap* nodeMap = nodePass.getIdMap(root.nodeSet.get());
    ASSERT_NE(nodeMap, nullptr);
    // The map is indexed by old id and starts at the lowest one: 3 stays 3, 5 becomes 4, 9 becomes
    // 5, and other slots hold 0.
    EXPECT_EQ(nodeMap->toVector(), (std::vector<unsigned>{0, 0, 0, 3, 0, 4, 0, 0, 0, 5}));
    EXPECT_EQ(nodePass.root, &root);
    // Pins {9, 5} map to {5, 4}; element ids wait for the element pass, and rod 5's node 9 now
    // reads 5.
    EXPECT_EQ(*pins->nodeIds, (std::vector<unsigned>{5, 4})) << "a node part follows its nodes";
    EXPECT_EQ(*component->elementIds, (std::vector<unsigned>{9, 7, 5})) << "for the element pass";
    EXPECT_EQ(root.elementSet->at(5)->nodes[1], 5u);
    EXPECT_EQ(nodePass.getIdMap(nullptr), nullptr);

    CRenumberElemVisitor elementPass;
    root.accept(elementPass);
    const CIdMap* elementMap = elementPass.getIdMap(root.elementSet.get());
    ASSERT_NE(elementMap, nullptr);
    // Elements 5 and 9 become 5 and 6; the component's id 7, which no longer exists, is dropped,
    // giving {6, 5}.
    EXPECT_EQ((*elementMap)[9], 6u);
    EXPECT_EQ(*component->elementIds, (std::vector<unsigned>{6, 5}));

    // clearMap drops the map, a second call does nothing more, and visiting again builds a new
    // one.
    elementPass.clearMap();
    EXPECT_EQ(elementPass.getIdMap(root.elementSet.get()), nullptr);
    elementPass.clearMap();
    root.accept(elementPass);
    EXPECT_NE(elementPass.getIdMap(root.elementSet.get()), nullptr);
}

// A part of the group listing the ids: node ids for a node part, element ids otherwise.
CComponentEntity* addPart(CEntityGroup& group, ComponentKind kind, std::vector<unsigned> ids) {
    // The part's id is 1 and its name empty; only its kind and ids matter here.
    auto* part = group.addChild(std::make_unique<CComponentEntity>(1, L"", kind));
    *(kind == ComponentKind::nodePart ? part->nodeIds : part->elementIds) = std::move(ids);
    return part;
}

// Ids spread over eight digits renumber as dense ones do, through maps that cost the ids.
TEST(RenumberVisitors, SpreadIdsCompactFromTheLowestAndTheirPartsFollow) {
    CBranchGroup root(L"Root");
    // Nodes 10,000,007, 55,555,555 and 99,999,999 become 10,000,007, 10,000,008 and 10,000,009, so
    // end is 10,000,010.
    root.setNodeSet(own(nodesAt({99'999'999, 10'000'007, 55'555'555}, 0)));
    CElementSet* elements = root.setElementSet(std::make_unique<CBasicElementSet>());
    // Elements 20,000,000 and 88,888,888 become 20,000,000 and 20,000,001; the second rod's nodes
    // 99,999,999 and 10,000,007 become 10,000,009 and 10,000,007.
    elements->addRod(88'888'888, CRod(88'888'888, 99'999'999, 10'000'007));
    elements->addRod(20'000'000, CRod(20'000'000, 55'555'555, 99'999'999));
    CBranchGroup* parts = branch(root, L"Component");
    CComponentEntity* component =
        addPart(*parts, ComponentKind::elementPart, {88'888'888, 20'000'000});
    CComponentEntity* pins = addPart(*parts, ComponentKind::nodePart, {99'999'999, 55'555'555});

    CRenumberNodeVisitor nodePass;
    root.accept(nodePass);
    CRenumberElemVisitor elementPass;
    root.accept(elementPass);

    EXPECT_EQ(root.nodeSet->end(), 10'000'010u);
    EXPECT_EQ(root.nodeSet->find(10'000'009)->id, 10'000'009u);
    EXPECT_EQ(root.elementSet->end(), 20'000'002u);
    const CElement* far = root.elementSet->find(20'000'001);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->nodes[0], 10'000'009u);
    EXPECT_EQ(far->nodes[1], 10'000'007u);
    EXPECT_EQ(root.elementSet->find(20'000'000)->nodes[0], 10'000'008u);
    EXPECT_EQ(*component->elementIds, (std::vector<unsigned>{20'000'001, 20'000'000}));
    EXPECT_EQ(*pins->nodeIds, (std::vector<unsigned>{10'000'009, 10'000'008}));
}

TEST(CCollectComponentVisitor, CollectsComponentsOfBranchGroupsOnly) {
    CBranchGroup root(L"Root");
    CBranchGroup* parts = branch(root, L"Component");
    auto* a = new CComponentEntity(1, L"A");
    auto* b = new CComponentEntity(2, L"B");
    parts->addChild(own(a));
    CBranchGroup* nested = branch(*parts, L"Nested");
    parts->addChild(own(b));
    auto* n = new CComponentEntity(3, L"N");
    nested->addChild(own(n));
    auto* contour = new Contour(L"Contour");
    contour->addChild(std::make_unique<CComponentEntity>(4, L"C"));
    root.addChild(own(contour));
    std::vector<CComponentEntity*> found;
    CCollectComponentVisitor collect(&found);
    root.accept(collect);
    // Components are collected depth first in child order, so n inside Nested comes between a and
    // b; the one under the contour is not collected.
    EXPECT_EQ(found, (std::vector<CComponentEntity*>{a, n, b}));
    // A null list is accepted; the visit runs with nowhere to store results.
    CCollectComponentVisitor none(nullptr);
    root.accept(none);
}

} // namespace
