#include "platform/LargeArrayAllocator.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace {

template <class T> using Array = std::vector<T, platform::LargeArrayAllocator<T>>;

// Small and large arrays, grown and given back through the allocator, keep their values; a
// large one starts on a huge-page boundary.
TEST(LargeArrayAllocator, KeepsValuesOfSmallAndLargeArrays) {
    for (const std::size_t count : {std::size_t{10}, std::size_t{3} << 20}) {
        Array<std::uint32_t> values(count);
        std::iota(values.begin(), values.end(), 0U);
        if (count * sizeof(std::uint32_t) >= (std::size_t{4} << 20)) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(values.data()) % (std::size_t{2} << 20), 0U);
        }
        values.push_back(7);
        values.shrink_to_fit();
        EXPECT_EQ(values[count - 1], count - 1);
        EXPECT_EQ(values.back(), 7U);
    }
}

} // namespace
