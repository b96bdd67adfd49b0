/*
 * Tests COrderedElementSet, which builds a requested cell of a structured grid from its id into
 * one shared scratch element and accepts no added elements or clones. It also checks that
 * assignSorted merges node pointers into a vector kept in x order.
 */
#include "model/mesh/COrderedElementSet.h"
#include "foundation/MessageException.h"
#include "model/mesh/CNodeCompareX.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<unsigned> cellNodes(COrderedElementSet& set, unsigned id) {
    const CElement* e = set.find(id);
    if (e == nullptr) {
        return {};
    }
    return std::vector<unsigned>(e->nodes, e->nodes + e->nodeCount());
}

struct GridCase {
    unsigned nx, ny, nz;
    unsigned end;
    unsigned id;
    std::vector<unsigned> nodes;
};

TEST(COrderedElementSet, BuildsEachCellOnRequest) {
    // setGrid takes cell counts per axis, with 0 for an absent axis, then two values that are 1 in
    // every call, then a part id. A 3 by 2 grid has 6 cells (end 7) and 4 nodes per row, so cell 1
    // is {1, 2, 6, 5}. A 2 by 2 by 2 grid has 3 nodes per row and 9 per layer, giving 8-node
    // cells. A single axis gives no cells at all.
    const GridCase cases[] = {
        {3, 2, 0, 7, 1, {1, 2, 6, 5}},
        {3, 2, 0, 7, 6, {7, 8, 12, 11}},
        {2, 0, 3, 7, 1, {1, 2, 5, 4}},
        {0, 2, 3, 7, 1, {1, 2, 5, 4}},
        {0, 2, 3, 7, 3, {4, 5, 8, 7}},
        {2, 2, 2, 9, 1, {1, 2, 5, 4, 10, 11, 14, 13}},
        {2, 2, 2, 9, 8, {14, 15, 18, 17, 23, 24, 27, 26}},
        {5, 0, 0, 0, 1, {}},
    };
    for (const GridCase& c : cases) {
        COrderedElementSet set;
        set.setGrid(c.nx, c.ny, c.nz, 1, 1, 7);
        SCOPED_TRACE(testing::Message() << c.nx << 'x' << c.ny << 'x' << c.nz << " id " << c.id);
        EXPECT_EQ(set.end(), c.end);
        EXPECT_EQ(set.count(), c.end);
        EXPECT_EQ(cellNodes(set, c.id), c.nodes);
        if (!c.nodes.empty()) {
            EXPECT_EQ(set.find(c.id)->partId, 7);
            EXPECT_EQ(set.find(c.id)->id, c.id);
        }
    }
}

TEST(COrderedElementSet, OutsideIdsYieldNoElementAndLookupsShareTheScratch) {
    COrderedElementSet set;
    EXPECT_EQ(set.end(), 0u);
    set.setGrid(3, 2, 0, 1, 1, 0);
    EXPECT_EQ(set.lowest(), 1u);
    EXPECT_EQ(*set.address(0), nullptr);
    EXPECT_EQ(*set.address(7), nullptr);
    CElement** first = set.address(1);
    CElement** second = set.address(2);
    // Every id resolves to the same scratch slot, so the second lookup overwrites what the first
    // pointer shows.
    EXPECT_EQ(first, second);
    EXPECT_EQ((*first)->id, 2u);
    EXPECT_EQ(set.clone(), nullptr);
    EXPECT_EQ(set.addQuad(9, CQuad()), nullptr);
    // A grid whose cell count exceeds the id table's limit is refused with OutOfIndexException.
    EXPECT_THROW(set.setGrid(65536, 65536, 0, 1, 1, 0), OutOfIndexException);
    EXPECT_THROW(set.setGrid(20000, 20000, 0, 1, 1, 0), OutOfIndexException)
        << "400 M cells are past the table limit";
}

TEST(CNodeCompareX, SortsPointersByXAndRejectsNull) {
    CNode a(1, 3, 0, 0);
    CNode b(2, 1, 0, 0);
    CNode c(3, 2, 0, 0);
    CNode d(4, 2.5, 0, 0);
    std::vector<CNodeCompareX> target;
    assignSorted({&a, &b, &c}, target);
    ASSERT_EQ(target.size(), 3u);
    EXPECT_EQ(target[0].node, &b);
    EXPECT_EQ(target[2].node, &a);
    std::vector<CNodeCompareX> holding{{&d}};
    // Entries already present are kept and the new pointers are merged in by x. With x values 1,
    // 2, 2.5 and 3, node d lands at index 2.
    assignSorted({&a, &b, &c}, holding);
    EXPECT_EQ(holding[2].node, &d);
    std::vector<CNodeCompareX> withNull;
    EXPECT_THROW(assignSorted({&a, nullptr}, withNull), NullPointerException);
}

} // namespace
