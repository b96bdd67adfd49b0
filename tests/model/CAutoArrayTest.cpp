/*
 * Tests CAutoArray, which stores items in blocks of a power-of-two size, 16384 items unless
 * another size is given, and never moves a block once it is made. Reads past capacity return a
 * shared default item. Writes through set or add grow the array block by block up to the index,
 * keep count at one past the highest index, and keep lowest at the smallest index stored. clear
 * returns the array to one block, and a failed growth leaves it as it was.
 */
#include "model/containers/CAutoArray.h"

#include <gtest/gtest.h>
#include <limits>
#include <new>
#include <stdexcept>
#include <vector>

namespace {

constexpr unsigned B = 16384;

TEST(CAutoArray, NewArrayHoldsOneBlockAndAnswersPastCapacityWithTheDefault) {
    CAutoArray<double> a;
    EXPECT_EQ(a.capacity(), B);
    EXPECT_EQ(a.count(), 0u);
    EXPECT_EQ(a.blockCount(), 1u);
    EXPECT_TRUE(a.isEmpty());
    EXPECT_EQ(a.at(0), 0.0);
    EXPECT_EQ(a.address(0), a.lastBlock());
    double* outside = a.address(B);
    // Every index past capacity, up to the largest unsigned, gives the same outside cell.
    EXPECT_EQ(a.address(B + 1), outside);
    EXPECT_EQ(a.address(std::numeric_limits<unsigned>::max()), outside);
}

TEST(CAutoArray, WritesPastCapacityNeverChangeTheSharedDefault) {
    CAutoArray<double> a;
    *a.address(B + 5) = 42.0;
    // Writes through the outside cell, or through at() past capacity, must not change what later
    // reads see.
    a.at(3 * B) = 43.0;
    EXPECT_EQ(a.defaultItem(), 0.0);
    EXPECT_EQ(a.at(B), 0.0);
    // set makes the second block, whose cells start as the default, not as the 42.0 written
    // before.
    a.set(B + 1, 1.0);
    EXPECT_EQ(a.at(B), 0.0) << "a block allocated after the write starts from the default";
    EXPECT_EQ(a.at(B + 5), 0.0);
}

TEST(CAutoArray, AppendingPastABlockKeepsEarlierAddresses) {
    CAutoArray<unsigned> a;
    std::vector<unsigned*> stored;
    for (unsigned i = 0; i < B; ++i) {
        stored.push_back(a.add(i));
    }
    EXPECT_EQ(a.blockCount(), 1u);
    // Index B is the first item of a new block, so lastBlock points at it and the first block's
    // items stay where they were.
    unsigned* last = a.add(B);
    EXPECT_EQ(a.blockCount(), 2u);
    EXPECT_EQ(a.capacity(), 2 * B);
    EXPECT_EQ(last, a.lastBlock());
    for (unsigned i = 0; i < B; ++i) {
        ASSERT_EQ(a.address(i), stored[i]);
        ASSERT_EQ(*stored[i], i);
    }
    EXPECT_EQ(a.count(), B + 1);
    EXPECT_EQ(a.lowest(), 0u);
}

TEST(CAutoArray, IndexedSetGrowsToTheIndexAndTracksLowestAndCount) {
    CAutoArray<double> a;
    const unsigned far = 6 * B + 7;
    // Index 6B+7 lies in the seventh block, so set makes six more blocks at once.
    a.set(far, 2.5);
    EXPECT_EQ(a.blockCount(), 7u);
    EXPECT_EQ(a.capacity(), 7 * B);
    EXPECT_EQ(a.count(), far + 1);
    EXPECT_EQ(a.lowest(), far);
    // A lower index lowers lowest but leaves count unchanged.
    a.set(5, 1.5);
    EXPECT_EQ(a.lowest(), 5u);
    EXPECT_EQ(a.count(), far + 1);
    for (unsigned i : {6u, B, 3 * B + 1, far - 1}) {
        EXPECT_EQ(a.at(i), 0.0) << i;
    }
    EXPECT_EQ(a.at(far), 2.5);
    EXPECT_EQ(a.get(5), 1.5);
}

TEST(CAutoArray, ClearStartsAgainWithOneFreshBlock) {
    CAutoArray<unsigned> a;
    a.set(2 * B + 1, 9);
    ASSERT_EQ(a.blockCount(), 3u);
    // clear frees the extra blocks and reports success.
    EXPECT_TRUE(a.clear());
    EXPECT_EQ(a.blockCount(), 1u);
    EXPECT_EQ(a.count(), 0u);
    EXPECT_EQ(a.capacity(), B);
    EXPECT_TRUE(a.isEmpty());
    EXPECT_EQ(a.lowest(), 2 * B + 1) << "kept until the next store";
    EXPECT_EQ(a.at(0), 0u);
    // The next add goes to index 0 of the fresh block and resets lowest.
    EXPECT_EQ(a.add(4), a.address(0));
    EXPECT_EQ(a.lowest(), 0u);
}

TEST(CAutoArray, SmallerPowerOfTwoBlocksOnly) {
    CAutoArray<int> a(1024);
    EXPECT_EQ(a.capacity(), 1024u);
    a.set(1024, 1);
    EXPECT_EQ(a.blockCount(), 2u);
    // A block size that is not a power of two, or is zero, is refused.
    EXPECT_THROW(CAutoArray<int>(1000), std::invalid_argument);
    EXPECT_THROW(CAutoArray<int>(0), std::invalid_argument);
}

// An item whose construction fails once its budget is spent, as an allocation would.
struct Fragile {
    static int budget;
    Fragile() {
        // Each construction spends one unit, and the one made with no budget left throws.
        if (budget-- <= 0) {
            throw std::bad_alloc();
        }
    }
    int value = 0;
};
int Fragile::budget = 1000;

TEST(CAutoArray, FailedGrowthLeavesTheArrayUnchangedAndEndsInAMessage) {
    Fragile::budget = 1000;
    CAutoArray<Fragile> a(4);
    Fragile item;
    item.value = 7;
    Fragile* first = a.add(item);
    Fragile::budget = 6; // one more block of four, not the three that position 12 needs
    // The bad_alloc from the failed growth surfaces as a MessageException, and the one block made
    // before it is not kept.
    EXPECT_THROW(a.set(12, item), MessageException);
    EXPECT_EQ(a.blockCount(), 1u);
    EXPECT_EQ(a.capacity(), 4u);
    EXPECT_EQ(a.count(), 1u);
    EXPECT_EQ(a.address(0), first);
    EXPECT_EQ(first->value, 7);
    Fragile::budget = 1000;
    a.set(12, item);
    EXPECT_EQ(a.blockCount(), 4u);
}

TEST(CAutoArray, TheFirstBlockIsMadeOnlyWhenAnItemNeedsIt) {
    Fragile::budget = 1000;
    Fragile item;
    item.value = 3;
    Fragile::budget = 2; // the default and the spare item, no block
    CAutoArray<Fragile> a(4);
    EXPECT_EQ(a.capacity(), 4u);
    EXPECT_EQ(a.blockCount(), 1u);
    EXPECT_EQ(a.get(3).value, 0);
    // With no budget for a block, the first add throws the bad_alloc itself and the array stays
    // empty.
    EXPECT_THROW(a.add(item), std::bad_alloc);
    EXPECT_TRUE(a.isEmpty());
    Fragile::budget = 1000;
    Fragile* first = a.add(item);
    EXPECT_EQ(a.address(0), first);
    EXPECT_EQ(a.get(0).value, 3);
}

TEST(CAutoArray, IndexesPastTheTableLimitAreRefusedBeforeAnyAllocation) {
    CAutoArray<double> a;
    // idTableLimit and anything above it is refused, and the message names the id and the limit.
    for (unsigned bad : {idTableLimit, 4'000'000'000u, std::numeric_limits<unsigned>::max()}) {
        try {
            a.set(bad, 1.0);
            ADD_FAILURE() << bad;
        } catch (const OutOfIndexException& e) {
            EXPECT_EQ(e.message, L"Id " + std::to_wstring(bad) +
                                     L" is beyond the limit of 268435456 ids of a model table");
        }
    }
    // A refused set stores nothing and makes no block.
    EXPECT_EQ(a.count(), 0u);
    EXPECT_EQ(a.blockCount(), 1u);
}

} // namespace
