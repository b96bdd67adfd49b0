/*
 * Checks the convex hull, point-in-hull test and quaternion products of the polygon factory on
 * CHullPoint values. The corners helper turns the hull's array of point pointers and its
 * out-parameter count into coordinate pairs, and returns an empty list when no hull comes back.
 * Expected hulls list their corners counter-clockwise from the lower left.
 */
#include "view/CPoligonFactory.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Builds a fresh factory for each call; a null hull yields an empty vector.
std::vector<std::pair<double, double>> corners(CHullPoint* points, unsigned count) {
    CPoligonFactory factory;
    unsigned n = 0;
    CHullPoint** hull = factory.makeConvexHull(points, count, &n);
    std::vector<std::pair<double, double>> out;
    if (hull != nullptr) {
        for (unsigned i = 0; i < n; ++i) {
            out.emplace_back(hull[i]->x, hull[i]->y);
        }
    }
    return out;
}

using Corners = std::vector<std::pair<double, double>>;

TEST(CPoligonFactory, HullOfASquareInAnyOrderRunsCounterClockwiseFromTheLowerLeft) {
    // The centre point (0.5, 0.5) must never appear among the corners.
    std::array<CHullPoint, 5> square = {{{1, 1}, {0, 0}, {1, 0}, {0.5, 0.5}, {0, 1}}};
    std::sort(square.begin(), square.end(),
              [](const CHullPoint& a, const CHullPoint& b) { return a.y < b.y; });
    // Each round hands the hull a copy, so whatever it does with its input, the next permutation
    // still starts from square.
    do {
        std::array<CHullPoint, 5> points = square;
        EXPECT_EQ(corners(points.data(), 5), (Corners{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    } while (std::next_permutation(square.begin(), square.end(),
                                   [](const CHullPoint& a, const CHullPoint& b) {
                                       return a.x < b.x || (a.x == b.x && a.y < b.y);
                                   }));
}

TEST(CPoligonFactory, CollinearAndCoincidentPoints) {
    struct Case {
        const char* what;
        std::vector<CHullPoint> points;
        Corners expected;
    };
    // A repeat 1e-7 away merges into one corner, while points 2e-6 apart stay distinct. Collinear
    // input keeps only its two ends, and fewer than three distinct points give no hull.
    const Case cases[] = {
        {"collinear: the two ends", {{0, 0}, {2, 2}, {1, 1}}, {{0, 0}, {2, 2}}},
        {"a repeat within the tolerance is one corner",
         {{0, 0}, {1, 0}, {0, 1}, {1e-7, 0}},
         {{0, 0}, {1, 0}, {0, 1}}},
        {"2e-6 apart stay two points", {{0, 0}, {2e-6, 0}, {0, 1}}, {{0, 0}, {2e-6, 0}, {0, 1}}},
        {"one distinct point has no hull", {{3, 3}, {3, 3}, {3 + 1e-7, 3}}, {}},
        {"two points have no hull", {{0, 0}, {1, 1}}, {}},
    };
    for (const Case& c : cases) {
        std::vector<CHullPoint> points = c.points;
        EXPECT_EQ(corners(points.data(), static_cast<unsigned>(points.size())), c.expected)
            << c.what;
    }
}

TEST(CPoligonFactory, PointsOnTheEdgeAreInside) {
    CHullPoint points[4] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    CPoligonFactory factory;
    unsigned n = 0;
    CHullPoint** hull = factory.makeConvexHull(points, 4, &n);
    // Points on an edge or corner count as inside, while 2.001 lies just outside; a null hull, or
    // a hull built from three coincident points, contains nothing.
    EXPECT_TRUE(CPoligonFactory::isInside(hull, n, 1, 1));
    EXPECT_TRUE(CPoligonFactory::isInside(hull, n, 2, 1));
    EXPECT_TRUE(CPoligonFactory::isInside(hull, n, 0, 0));
    EXPECT_FALSE(CPoligonFactory::isInside(hull, n, 2.001, 1));
    EXPECT_FALSE(CPoligonFactory::isInside(nullptr, 0, 1, 1));
    CHullPoint single[3] = {{5, 5}, {5, 5}, {5, 5}};
    EXPECT_FALSE(CPoligonFactory::isInside(factory.makeConvexHull(single, 3, &n), n, 5, 5));
}

TEST(CPoligonFactory, MultipliesQuaternions) {
    // Components run x, y, z, then w as the scalar, so (0, 0, 0, 1) is the identity and i times j
    // gives k.
    const CHullPoint a{1, 2, 3, 4};
    const CHullPoint one{0, 0, 0, 1};
    const CHullPoint same = CPoligonFactory::quaternionProduct(a, one);
    EXPECT_EQ(same.x, 1);
    EXPECT_EQ(same.w, 4);
    const CHullPoint k = CPoligonFactory::quaternionProduct({1, 0, 0, 0}, {0, 1, 0, 0});
    EXPECT_EQ(k.x, 0);
    EXPECT_EQ(k.y, 0);
    EXPECT_EQ(k.z, 1);
    EXPECT_EQ(k.w, 0);
    CHullPoint b{1, 0, 0, 0};
    // The in-place form writes the product into its first argument; i times i leaves w at -1.
    CPoligonFactory::quaternionMultiply(b, {1, 0, 0, 0});
    EXPECT_EQ(b.w, -1);
}

} // namespace
