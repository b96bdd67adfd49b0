/*
 * Tests that a CEditStamp value changes after each kind of edit to a node set or an element set,
 * including a resize visitor walking the tree, and stays put when nothing is edited. They also
 * check that a stamp is never shared between owners, even one allocated where the previous owner
 * was freed, or a copy of a stamp. StampTrail remembers every value it has read, so moved() is
 * true only for a value never seen before.
 */
#include "model/containers/CEditStamp.h"
#include "model/mesh/CBasicElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/visitors/CResizeModelVisitor.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <vector>

namespace {

// Reads the stamp after each edit and checks that it moved: a drawing made under an earlier
// stamp must never look current again.
class StampTrail {
public:
    explicit StampTrail(const CEditStamp& stamp) : stamp(stamp) { seen.insert(stamp.stamp()); }
    // insert reports false for a value already in the set, so a second read with no edit between
    // gives false, and returning to any earlier value also counts as not moved.
    bool moved() { return seen.insert(stamp.stamp()).second; }

private:
    // Held by reference, so a trail must not outlive the set whose stamp it reads.
    const CEditStamp& stamp;
    std::set<std::uint64_t> seen;
};

TEST(CEditStamp, MovesWithEveryEditOfASetAndStaysOtherwise) {
    CBranchGroup root(L"Root");
    CNodeSet* nodes = root.setNodeSet(std::make_unique<CNodeSet>());
    auto made = std::make_unique<CBasicElementSet>();
    CBasicElementSet* elements = made.get();
    root.setElementSet(std::move(made));
    StampTrail nodeTrail(nodes->edits);
    StampTrail elementTrail(elements->edits);

    nodes->add(1, CNode(1, 0.0, 0.0, 0.0));
    EXPECT_TRUE(nodeTrail.moved());
    EXPECT_FALSE(nodeTrail.moved());
    nodes->setFlag2(true);
    EXPECT_TRUE(nodeTrail.moved());
    CResizeModelVisitor resize(2.0, 1.0, 1.0);
    // Only a scale along x is given, yet the visit must still move the node set's stamp.
    root.accept(resize);
    EXPECT_TRUE(nodeTrail.moved());
    nodes->remove(1);
    EXPECT_TRUE(nodeTrail.moved());

    elements->addQuad(1, CQuad(1, 1, 2, 3, 4));
    EXPECT_TRUE(elementTrail.moved());
    elements->setHighlighted(true);
    EXPECT_TRUE(elementTrail.moved());
    elements->renumber(nullptr);
    EXPECT_TRUE(elementTrail.moved());
    elements->clear();
    EXPECT_TRUE(elementTrail.moved());
    EXPECT_FALSE(elementTrail.moved());
}

TEST(CEditStamp, IsNeverTheStampOfAnotherOwner) {
    std::set<std::uint64_t> seen;
    for (int i = 0; i < 3; ++i) {
        // Made where the last one was freed: still a stamp of its own.
        auto component = std::make_unique<CComponentEntity>(L"part");
        EXPECT_TRUE(seen.insert(component->edits.stamp()).second);
        component->setElementIds(std::make_unique<std::vector<unsigned>>());
        // Handing the component new element ids is an edit, so the stamp read here must be new as
        // well.
        EXPECT_TRUE(seen.insert(component->edits.stamp()).second);
        const CEditStamp copy = component->edits;
        // A copied stamp still reads as a value no other owner has shown.
        EXPECT_TRUE(seen.insert(copy.stamp()).second);
    }
}

} // namespace
