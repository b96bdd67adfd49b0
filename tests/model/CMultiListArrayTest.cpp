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

} // namespace
