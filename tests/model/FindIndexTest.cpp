#include "model/mesh/CNodeCompareX.h"

#include <gtest/gtest.h>

#include <vector>

// A probe equal to an entry the bisection meets gives that entry; one equal to the upper
// entry of the last bracket gives the lower one.
TEST(FindIndex, GivesTheEntryAtOrBelowXWithinTheLastBracket) {
    std::vector<CNode> nodes;
    for (double x : {0.0, 1.0, 2.0, 3.0, 4.0}) {
        nodes.emplace_back(0u, x, 0.0, 0.0);
    }
    std::vector<CNodeCompareX> list;
    for (CNode& node : nodes) {
        list.push_back(CNodeCompareX{&node});
    }
    const struct {
        std::size_t size;
        double x;
        bool found;
        unsigned k;
    } cases[] = {
        {5, 2.5, true, 2},  {5, 2.0, true, 2},  {5, 0.0, true, 0}, {5, 4.0, true, 3},
        {5, 3.0, true, 3},  {2, 1.0, true, 0},  {1, 0.0, true, 0}, {5, -0.1, false, 9},
        {5, 4.1, false, 9}, {0, 0.0, false, 9},
    };
    for (const auto& c : cases) {
        const std::vector<CNodeCompareX> part(list.begin(), list.begin() + c.size);
        unsigned k = 9;
        EXPECT_EQ(findIndex(part, c.x, k), c.found) << c.size << " " << c.x;
        EXPECT_EQ(k, c.k) << c.size << " " << c.x;
    }
}
