/*
 * Tests CLeastSquaresPlane, which fits a·x + b·y + c to the difference between each sample's v and
 * its fourth field, and records a correlation before and after the fit. Samples are pushed
 * straight into items as {x, y, v, reference}. fit writes a, b and c both to its arguments and to
 * public members. It returns false, with the arguments untouched, when there are no samples or
 * when the points all lie on one line or one spot.
 */
#include "numerics/CLeastSquaresPlane.h"

#include <gtest/gtest.h>

namespace {

// Samples whose v lies on ref + 2x + 3y + 5.
void addPlaneSamples(CLeastSquaresPlane& plane) {
    const double points[][3] = {{0, 0, 1.0}, {1, 0, -2.0}, {0, 1, 0.5},
                                {2, 3, 4.0}, {-1, 2, 7.0}, {3, -1, -3.0}};
    for (const auto& p : points) {
        const double x = p[0], y = p[1], v = p[2];
        // The fourth field is chosen so that v minus it is exactly 2x + 3y + 5, which fit should
        // recover.
        plane.items.push_back({x, y, v, v - (2 * x + 3 * y + 5)});
    }
}

TEST(CLeastSquaresPlane, FitsThePlaneOfTheDifferencesAndCorrelatesAfterwards) {
    CLeastSquaresPlane plane;
    addPlaneSamples(plane);
    double a = 0, b = 0, c = 0;
    ASSERT_TRUE(plane.fit(a, b, c));
    EXPECT_NEAR(a, 2.0, 1e-12);
    EXPECT_NEAR(b, 3.0, 1e-12);
    EXPECT_NEAR(c, 5.0, 1e-12);
    // The members hold the same values that fit wrote to its arguments.
    EXPECT_EQ(plane.a, a);
    EXPECT_EQ(plane.b, b);
    EXPECT_EQ(plane.c, c);
    EXPECT_NEAR(plane.correlationAfter, 1.0, 1e-12);
    EXPECT_LT(plane.correlationBefore, 0.9);
    EXPECT_NE(plane.correlationBefore, 0.0);
}

TEST(CLeastSquaresPlane, EmptyOrConstantSamplesLeaveTheResultsAlone) {
    CLeastSquaresPlane empty;
    double a = 7, b = 8, c = 9;
    EXPECT_FALSE(empty.fit(a, b, c));
    EXPECT_EQ(a, 7.0);
    EXPECT_EQ(c, 9.0);

    CLeastSquaresPlane flat;
    const double points[][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (const auto& p : points) {
        // Every difference is 4 - 1 = 3, so the best plane is the constant c = 3 with a and b at
        // 0. With no spread in the differences, both correlations come out as 0.
        flat.items.push_back({p[0], p[1], 4.0, 1.0});
    }
    ASSERT_TRUE(flat.fit(a, b, c));
    EXPECT_NEAR(c, 3.0, 1e-12);
    EXPECT_EQ(flat.correlationBefore, 0.0);
    EXPECT_EQ(flat.correlationAfter, 0.0);
}

// Fault mended: samples on one line made the solver divide by a zero pivot and the fit
// reported an inf/NaN plane as success.
TEST(CLeastSquaresPlane, SamplesOnOneLineFailWithTheOutputsUnchanged) {
    const double lines[][3][2] = {
        {{0, 0}, {1, 1}, {2, 2}},
        {{1, 5}, {1, 5}, {1, 5}},
    };
    for (const auto& line : lines) {
        CLeastSquaresPlane plane;
        for (int i = 0; i < 3; ++i) {
            // The first set lies on the line x = y, and the second repeats one point three times.
            // Neither spans a plane.
            plane.items.push_back({line[i][0], line[i][1], static_cast<double>(i), 0.5 * i * i});
        }
        double a = 7, b = 8, c = 9;
        EXPECT_FALSE(plane.fit(a, b, c));
        EXPECT_EQ(a, 7.0);
        EXPECT_EQ(b, 8.0);
        EXPECT_EQ(c, 9.0);
        // The members also stay at their initial 0.
        EXPECT_EQ(plane.a, 0.0);
        EXPECT_EQ(plane.correlationAfter, 0.0);
    }
}

} // namespace
