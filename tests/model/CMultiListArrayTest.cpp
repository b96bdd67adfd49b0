#include "model/containers/CMultiListArray.h"
#include "foundation/MessageException.h"

#include <gtest/gtest.h>

namespace {

TEST(CMultiListArray, KeepsAListPerIdWithOverflowPastTheInlinePlaces) {
    CMultiListArray<float, 4> table;
    EXPECT_EQ(table.find(7), nullptr);
    for (int i = 0; i < 7; ++i) {
        table.add(7, static_cast<float>(i));
    }
    table.add(3, 0.5F);
    table.add(40000, 2.0F);
    const auto* list = table.find(7);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 7u);
    for (unsigned i = 0; i < 7; ++i) {
        EXPECT_EQ(list->at(i), static_cast<float>(i)) << i;
    }
    EXPECT_THROW(list->at(7), OutOfIndexException);
    EXPECT_EQ(table.find(3)->count(), 1u);
    EXPECT_EQ(table.find(40000)->at(0), 2.0F) << "an id past the first index block";
    EXPECT_EQ(table.find(4), nullptr);
    EXPECT_EQ(table.find(1'000'000), nullptr);
}

// Ids spread over eight digits keep their lists in the pages they touch; an id a table could
// not hold is refused before any list is made.
TEST(CMultiListArray, SpreadIdsKeepTheirListsAndTheLimitHolds) {
    CMultiListArray<float, 4> table;
    table.add(99'999'999, 1.0F);
    table.add(12'345'678, 2.0F);
    table.add(99'999'999, 3.0F);
    EXPECT_EQ(table.count(), 100'000'000u);
    EXPECT_EQ(table.find(99'999'999)->count(), 2u);
    EXPECT_EQ(table.find(12'345'678)->at(0), 2.0F);
    EXPECT_EQ(table.find(50'000'000), nullptr);
    EXPECT_THROW(table.add(idTableLimit, 1.0F), OutOfIndexException);
    EXPECT_EQ(table.count(), 100'000'000u);
}

} // namespace
