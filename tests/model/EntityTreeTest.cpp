/*
 * Tests the entity tree: drawable attribute defaults, ownership and teardown of node and element
 * sets, lookup of sets and value sets up the parent chain, bounds taken from the nodes of listed
 * elements, how visibility spreads, and truncating, replacing and cloning children. The Tree
 * fixture builds a root owning four nodes, two rods and a Pressure value set, with a Component
 * group holding parts a and b, plus a Contour and a Vector group. Ownership passes to the tree
 * through own(), while the fixture keeps raw pointers for checks.
 */
#include "model/mesh/CBasicElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/values/CAutoFloatValueSet.h"
#include "model/values/CValueSetCollection.h"
#include "support/Own.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Stand-ins for the view's contour and vector-arrow groups.
struct Contour : CEntityGroup {
    using CEntityGroup::CEntityGroup;
    // Dispatches to visitContour so visitors see a contour group; clone returns null, so cloning a
    // parent drops this child.
    void accept(CApplicationVisitor& v) override { v.visitContour(*this); }
    CEntityNode* clone(CEntityNode*) override { return nullptr; }
};
struct VectorGroup : CEntityGroup {
    using CEntityGroup::CEntityGroup;
    void accept(CApplicationVisitor& v) override { v.visitVisualVector(*this); }
    CEntityNode* clone(CEntityNode*) override { return nullptr; }
};

// A minimal concrete leaf: it visits nothing, has no bound and clones to null.
struct Leaf : CEntityLeaf {
    using CEntityLeaf::CEntityLeaf;
    void accept(CApplicationVisitor&) override {}
    bool computeBound(CFloatBox&) override { return false; }
    CEntityNode* clone(CEntityNode*) override { return nullptr; }
};

TEST(CDrawable, DefaultsAndAccessorsStoreWhatTheyAreGiven) {
    Leaf d(L"leaf");
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.getExtraFlag());
    // A new drawable starts visible with the extra flag on, colors 0xFFFFFF, 0 and 0xFFFFFF, and
    // size 10.
    EXPECT_EQ(d.getColor(), 0xFFFFFFu);
    EXPECT_EQ(d.getSecondColor(), 0u);
    EXPECT_EQ(d.getThirdColor(), 0xFFFFFFu);
    EXPECT_EQ(d.getSize(), 10);
    EXPECT_EQ(d.getName(), "");
    d.setName("n");
    // Setting an empty name after "n" leaves the name empty again.
    d.setName("");
    EXPECT_EQ(d.getName(), "");
    d.setColor(0x123456);
    // A negative size is stored as given.
    d.setSize(-3);
    d.setExtraFlag(false);
    d.setVisible(false);
    EXPECT_EQ(d.getColor(), 0x123456u);
    EXPECT_EQ(d.getSize(), -3);
    Leaf copy(L"copy");
    // copyAttributes carries over color, visibility and the extra flag.
    copy.copyAttributes(d);
    EXPECT_EQ(copy.getColor(), 0x123456u);
    EXPECT_FALSE(copy.isVisible());
    EXPECT_FALSE(copy.getExtraFlag());
}

// Destructors of the logged sets append here, so the test can read their order.
std::vector<std::string> teardown;
struct LoggedNodes : CNodeSet {
    ~LoggedNodes() override { teardown.push_back("nodes"); }
};
struct LoggedElements : CBasicElementSet {
    ~LoggedElements() override { teardown.push_back("elements"); }
};

TEST(CEntityNode, DestroysItsNodeSetThenItsElementSet) {
    teardown.clear();
    auto* leaf = new Leaf(L"leaf");
    leaf->setElementSet(std::make_unique<LoggedElements>());
    leaf->setNodeSet(std::make_unique<LoggedNodes>());
    // Replacing the node set destroys the previous one at once, which logs the first "nodes"
    // before the leaf is deleted.
    leaf->setNodeSet(std::make_unique<LoggedNodes>()); // replacing deletes the one before
    EXPECT_EQ(teardown, (std::vector<std::string>{"nodes"}));
    delete leaf;
    // Deleting the leaf destroys its node set before its element set.
    EXPECT_EQ(teardown, (std::vector<std::string>{"nodes", "nodes", "elements"}));
}

TEST(CElement, APolygonLeavesItsPoolZoneAlone) {
    unsigned zone[3] = {4, 5, 6};
    auto* polygon = new CPolygon;
    // The polygon's node list points into zone; deleting it through a CElement pointer leaves zone
    // unchanged.
    polygon->set(3, zone);
    CElement* element = polygon;
    delete element;
    EXPECT_EQ(zone[2], 6u);
}

// Root (own sets and value sets) > Component > {a, b}; Root > Contour; Root > Vector.
struct Tree : ::testing::Test {
    void SetUp() override {
        root = std::make_unique<CBranchGroup>(L"Root");
        auto* nodes = new CNodeSet;
        for (unsigned id = 1; id <= 4; ++id) {
            // Node id i sits at x = i, y = 10 i.
            nodes->add(id, CNode(id, id, 10.0 * id, 0));
        }
        auto* elements = new CBasicElementSet;
        // Rod 1 joins nodes 1 and 2 and rod 2 joins 3 and 4, so a's bound spans x 1 to 2, y 10 to
        // 20, and b's spans x 3 to 4, y 30 to 40.
        elements->addRod(1, CRod(1, 1, 2));
        elements->addRod(2, CRod(2, 3, 4));
        root->setNodeSet(own(nodes));
        root->setElementSet(own(elements));
        auto* sets = new CValueSetCollection;
        sets->add(new CAutoFloatValueSet(L"Pressure"));
        root->setValueSetCollection(own(sets));
        components = new CBranchGroup(L"Component");
        a = new CComponentEntity(1, L"a");
        a->elementIds->push_back(1);
        b = new CComponentEntity(2, L"b");
        b->elementIds->push_back(2);
        components->addChild(own(a));
        components->addChild(own(b));
        contour = new Contour(L"Contour");
        vectors = new VectorGroup(L"Vector");
        root->addChild(own(components));
        root->addChild(own(contour));
        root->addChild(own(vectors));
    }

    std::unique_ptr<CBranchGroup> root;
    CBranchGroup* components = nullptr;
    CComponentEntity* a = nullptr;
    CComponentEntity* b = nullptr;
    Contour* contour = nullptr;
    VectorGroup* vectors = nullptr;
};

TEST_F(Tree, SetsAndValueSetsAreFoundUpTheParentChain) {
    EXPECT_EQ(a->getNodeSet(), root->nodeSet.get());
    EXPECT_EQ(a->getElementSet(), root->elementSet.get());
    // Value set names match without regard to case but not with a trailing space; findChildByName,
    // by contrast, is case sensitive.
    EXPECT_NE(a->findValueSet(L"PRESSURE"), nullptr);
    EXPECT_EQ(a->findValueSet(L"Pressure "), nullptr);
    EXPECT_EQ(root->findChildByName(L"component"), nullptr);
    EXPECT_EQ(root->findChildByName(L"Component"), components);
    EXPECT_EQ(components->findChildById(2), b);
    // childAt past the last child gives null, and adding an empty pointer leaves the count at 3.
    EXPECT_EQ(root->childAt(root->childCount()), nullptr);
    root->addChild(std::unique_ptr<CEntityNode>());
    EXPECT_EQ(root->childCount(), 3u);

    CBranchGroup bare(L"bare");
    auto* moved = new CComponentEntity(5, L"moved");
    moved->elementIds->push_back(1);
    bare.addChild(own(moved));
    // Under a group with no node set, a part finds none up the chain, so computeBound fails and
    // leaves out as it was.
    EXPECT_EQ(moved->getNodeSet(), nullptr);
    CFloatBox out(1, 1, 1, 1, 1, 1);
    EXPECT_FALSE(moved->computeBound(out));
    EXPECT_EQ(out.xmin, 1.0);
}

TEST_F(Tree, BoundsComeFromTheListedElementsNodes) {
    CFloatBox out;
    ASSERT_TRUE(a->computeBound(out));
    EXPECT_EQ(out.xmin, 1.0);
    EXPECT_EQ(out.ymax, 20.0);
    EXPECT_EQ(a->getBound().xmax, 2.0);
    b->computeBound(out);
    // After both parts computed their bounds, the group's bound spans x 1 to 4.
    const CFloatBox both = components->getBound();
    EXPECT_EQ(both.xmin, 1.0);
    EXPECT_EQ(both.xmax, 4.0);
    CFloatBox grouped;
    EXPECT_TRUE(components->computeBound(grouped));
    EXPECT_EQ(grouped.ymax, 40.0);
    // An empty group's bound is all zeros.
    EXPECT_EQ(CBranchGroup(L"empty").getBound().xmax, 0.0);

    auto* missing = new CComponentEntity(9, L"missing");
    missing->elementIds->assign({7, 8});
    missing->bound.set(5, 5, 5, 6, 6, 6);
    components->addChild(own(missing));
    // Elements 7 and 8 are missing, so computeBound fails and out receives the part's stored
    // bound, which stays unchanged.
    EXPECT_FALSE(missing->computeBound(out));
    EXPECT_EQ(out.xmin, 5.0);
    EXPECT_EQ(missing->bound.xmin, 5.0);
}

TEST_F(Tree, HidingTheRootReachesEverythingButVectorArrows) {
    auto* level = new CComponentEntity(3, L"level");
    contour->addChild(own(level));
    // Hiding the root hides every descendant, contour children included, but not the vector group.
    root->setVisible(false);
    for (const CDrawable* d :
         std::vector<const CDrawable*>{root.get(), components, a, b, contour, level}) {
        EXPECT_FALSE(d->isVisible());
    }
    EXPECT_TRUE(vectors->isVisible());
    // Showing a leaf sets only its own flag; its parent stays hidden.
    a->setVisible(true);
    EXPECT_FALSE(components->isVisible()) << "a leaf sets its own flag only";
}

TEST_F(Tree, TruncateChildrenDeletesOnlyTheLaterOnes) {
    components->addChild(std::make_unique<CComponentEntity>(8, L"later"));
    // A count past the end deletes nothing; a count of 2 then deletes only the later child.
    components->truncateChildren(5);
    EXPECT_EQ(components->childCount(), 3u) << "a count past the end deletes nothing";
    components->truncateChildren(2);
    ASSERT_EQ(components->childCount(), 2u);
    EXPECT_EQ(components->childAt(0), a);
    EXPECT_EQ(components->childAt(1), b);
}

TEST_F(Tree, ReplaceChildAndClone) {
    auto* spare = new CComponentEntity(7, L"spare");
    // replaceChild refuses a node that is not a child and a null replacement, so a keeps its slot.
    EXPECT_FALSE(components->replaceChild(spare, spare));
    EXPECT_FALSE(components->replaceChild(a, nullptr)) << "a slot never becomes null";
    EXPECT_EQ(components->childAt(0), a);
    CEntityNode* old = a;
    // The replacement takes the parent; the replaced node is not deleted by the group, so the test
    // deletes it.
    EXPECT_TRUE(components->replaceChild(old, spare));
    EXPECT_EQ(spare->parent, components);
    delete old;

    b->kind = CComponentEntity::nodePart;
    b->nodeIds->push_back(4);
    b->setColor(0x010203);
    // A clone of a part keeps kind, node and element ids, color and the same parent as the
    // original.
    std::unique_ptr<CEntityNode> copy(b->clone(nullptr));
    auto* c = dynamic_cast<CComponentEntity*>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->kind, CComponentEntity::nodePart) << "a cloned node part keeps its kind";
    EXPECT_EQ(*c->nodeIds, std::vector<unsigned>{4});
    EXPECT_EQ(*c->elementIds, *b->elementIds);
    EXPECT_EQ(c->getColor(), 0x010203u);
    EXPECT_EQ(c->parent, components);

    // Cloning the root copies the node set into a new one with the same coordinates, does not
    // carry the value set collection, and keeps only the child whose clone is not null.
    std::unique_ptr<CEntityNode> group(root->clone(nullptr));
    auto* g = dynamic_cast<CBranchGroup*>(group.get());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->name, L"Root");
    ASSERT_NE(g->nodeSet, nullptr);
    EXPECT_NE(g->nodeSet, root->nodeSet);
    EXPECT_EQ(g->nodeSet->at(4)->y, 40.0);
    EXPECT_EQ(g->findValueSetCollection(), nullptr);
    EXPECT_EQ(g->childCount(), 1u) << "contour and vector groups clone to null";
    EXPECT_EQ(g->childAt(0)->parent, g);
}

// renumberIds reads map[old id] as the new id and drops zeros: ids 1, 2, 3 with map {0, 3, 0, 1}
// become {3, 1}. An empty map leaves the list as it is; id 4 past a map of length 4 throws
// std::out_of_range and the list stays unchanged.
TEST(CComponentEntity, RenumberIdsDropsZerosAndKeepsTheListOnBadIds) {
    const struct {
        std::vector<unsigned> ids;
        std::vector<unsigned> map;
        std::vector<unsigned> expected;
        bool throws;
    } cases[] = {
        {{1, 2, 3}, {0, 3, 0, 1}, {3, 1}, false},
        {{1, 2, 3}, {}, {1, 2, 3}, false},
        {{1, 2, 3, 4}, {0, 3, 0, 1}, {1, 2, 3, 4}, true},
    };
    for (const auto& c : cases) {
        CComponentEntity component(1, L"c");
        *component.elementIds = c.ids;
        if (c.throws) {
            EXPECT_THROW(component.renumberIds(c.map), std::out_of_range);
        } else {
            component.renumberIds(c.map);
        }
        EXPECT_EQ(*component.elementIds, c.expected);
    }
}

} // namespace
