/*
 * Checks CMathTool's Gaussian weights and kernels and its 4x4 matrix helpers. gaussianWeights
 * gives scale·exp(factor·i²) for i from 0, optionally normalised so that the centre plus both
 * mirrored sides sums to 1, and normalizedGaussian matches it. Matrices are flat row-major arrays
 * of 16, and multiplyMatrix4 adds its product into the target instead of overwriting it.
 */
#include "numerics/CMathTool.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(CMathTool, GaussianWeightsAreTheCentreAndOneSideOfAKernel) {
    double w[3] = {};
    // exp(0), exp(-0.5) and exp(-2) are 1, 0.6065 and 0.1353. 1 + 2·0.6065 + 2·0.1353 = 2.4837, so
    // the weights are 1/2.4837 = 0.4026, 0.2442 and 0.0545.
    CMathTool::gaussianWeights(1.0, -0.5, w, 3, true);
    EXPECT_NEAR(w[0], 0.4026, 5e-5);
    EXPECT_NEAR(w[1], 0.2442, 5e-5);
    EXPECT_NEAR(w[2], 0.0545, 5e-5);
    EXPECT_NEAR(w[0] + 2 * w[1] + 2 * w[2], 1.0, 1e-15);

    double same[3] = {};
    CMathTool::normalizedGaussian(1.0, same, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(same[i], w[i]);
    }

    double raw[2] = {};
    // Without normalising, the weights are 2·exp(-1·i²).
    CMathTool::gaussianWeights(2.0, -1.0, raw, 2, false);
    EXPECT_EQ(raw[0], 2.0);
    EXPECT_EQ(raw[1], 2.0 * std::exp(-1.0));

    double untouched[1] = {5.0};
    // A count of 0 writes nothing, and a null output with count 3 returns without writing.
    CMathTool::gaussianWeights(1.0, -0.5, untouched, 0, true);
    EXPECT_EQ(untouched[0], 5.0);
    CMathTool::gaussianWeights(1.0, -0.5, nullptr, 3, true);
}

TEST(CMathTool, GaussianKernelSpansThreePointSixDeviations) {
    CVec<double> vec;
    // Size 4 gives five entries. With σ = 4 / 3.6 ≈ 1.111, entry 1 is exp(-1/(2σ²)) ≈ 0.6670.
    // Entry 4 is 0 rather than exp(-16/(2σ²)) ≈ 0.0015.
    CMathTool::gaussianKernel(vec, 4, 4.0);
    ASSERT_EQ(vec.size(), 4u);
    const double expected[5] = {1.0, 0.6670, 0.1979, 0.0261, 0.0};
    for (std::uint32_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(vec.at(i), expected[i], 5e-5) << i;
    }
    EXPECT_EQ(vec.at(4), 0.0);

    // A kernel without width has no weights rather than NaN ones.
    CMathTool::gaussianKernel(vec, 3, 0.0);
    ASSERT_EQ(vec.size(), 3u);
    for (std::uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(vec.at(i), 0.0);
    }
}

TEST(CMathTool, Matrix4ProductIsAddedToTheTarget) {
    double a[16], b[16];
    // Arguments fill row by row, so a[1] is row 0, column 1, and b[4] is row 1, column 0.
    CMathTool::setMatrix4(1, 2, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, a);
    CMathTool::setMatrix4(1, 0, 0, 0, 3, 1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, b);
    EXPECT_EQ(a[1], 2.0);
    EXPECT_EQ(b[4], 3.0);
    double c[16] = {};
    c[0] = 10.0;
    CMathTool::multiplyMatrix4(a, b, c);
    EXPECT_EQ(c[0], 10.0 + 7.0); // row 0 of a times column 0 of b: 1 + 2 * 3
    // Row 0 of a times column 1 of b is 1·0 + 2·1 = 2.
    EXPECT_EQ(c[1], 2.0);
    EXPECT_EQ(c[4], 3.0);
    EXPECT_EQ(c[10], 2.0);
    EXPECT_EQ(c[15], 1.0);
}

} // namespace
