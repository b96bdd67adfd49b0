/*
 * Tests the change-mode table read from a sectioned text: how cells become row keys, flags, angles
 * and dwell, how next hands out rows as y falls, and the A/B angle exchange. readTable wraps the
 * given rows in a change_mode section with a data block after an empty common section.
 * independentExchange recomputes the exchange by a separate formula so that exchangeAngles can be
 * checked against it.
 */
#include "cnc/CZeekoChangeMode.h"
#include "cnc/CncTestSupport.h"
#include "foundation/CSectionReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using cnc_test::linesOf;

namespace {

CZeekoChangeMode readTable(const std::string& columns, const std::string& rows) {
    // row is the count of newlines, so every row string must end with one.
    const auto rowCount = std::count(rows.begin(), rows.end(), '\n');
    CStringList lines = linesOf("<common>\n</common>\n<change_mode>\nname = change_mode\nrow = " +
                                std::to_string(rowCount) + "\ncol = " + columns + "\n<data>\n" +
                                rows + "</data>\n</change_mode>\n");
    CSectionReader reader(&lines);
    // The position is put past the last line before read, and the tests expect read to find the
    // table anyway.
    reader.position = lines.size();
    CZeekoChangeMode mode;
    EXPECT_TRUE(mode.read(reader));
    return mode;
}

// The exchanged pair by a second road: cos B' from sin B' by Pythagoras instead of through
// the arcsine, and the angles in radians converted back with M_PI.
void independentExchange(double a, double b, double& outA, double& outB) {
    const double r = M_PI / 180.0;
    // For a = b = 45 this gives √2 × 0.5 = 0.707, so B' is 45; for a = b = 90 it would be √2,
    // whose arcsine is NaN, so that case is not checked here.
    const double sinB = std::sqrt(2.0) * std::sin(a * r) * std::sin(b * r);
    const double cosB = std::sqrt(1.0 - sinB * sinB);
    const double s = -std::sin(a * r) * std::cos(b * r);
    const double t = -std::cos(a * r);
    outB = std::asin(sinB) / r;
    // Worked case a = 30, b = 0: sinB = 0, cosB = 1, s = -0.5 and t = -0.866. The numerator is
    // 0.366 - 1.366 = -1 and the denominator is 2, so A' = asin(-0.5) = -30, as the table below
    // expects.
    outA = std::asin((s - t + (s + t) * cosB) / (1.0 + cosB * cosB)) / r;
}

} // namespace

TEST(CZeekoChangeMode, WithoutATableThereAreNoRows) {
    // With no change_mode section, read still succeeds and next finds nothing, even for a y far
    // below any key.
    CStringList lines = linesOf("<common>\n</common>\n");
    CSectionReader reader(&lines);
    CZeekoChangeMode mode;
    EXPECT_TRUE(mode.read(reader));
    EXPECT_TRUE(mode.rows.empty());
    CZeekoChangeModeItem row;
    EXPECT_FALSE(mode.next(-1e9, row));
}

TEST(CZeekoChangeMode, ReadsKeysFlagsAngleAndWaitFromTheirColumns) {
    // The cells run: key, reverse spin, repeat at edges, exchange A angle, angle, repeat at edges
    // 2, a seventh cell left unchecked, and wait. In the second row, TRUE, On, yes and 1 all read
    // false, and abc reads as angle 0.
    const CZeekoChangeMode mode = readTable("8", "100, true, on, on, 30, on, x, 0.5\n"
                                                 "50, TRUE, On, yes, abc, 1, , 2\n");
    ASSERT_EQ(mode.rows.size(), 2u);
    const CZeekoChangeModeItem& first = mode.rows[0];
    EXPECT_EQ(first.key, 100.0);
    EXPECT_TRUE(first.reverseSpin && first.repeatAtEdges && first.exchangeAAngle &&
                first.repeatAtEdges2);
    EXPECT_EQ(first.angleParameters[1], 30.0);
    EXPECT_EQ(first.angleParameters[0], 0.0);
    EXPECT_EQ(first.wait, 0.5);
    const CZeekoChangeModeItem& second = mode.rows[1];
    EXPECT_FALSE(second.reverseSpin || second.repeatAtEdges || second.exchangeAAngle ||
                 second.repeatAtEdges2);
    EXPECT_EQ(second.angleParameters[1], 0.0);
    EXPECT_EQ(second.wait, 2.0);
}

TEST(CZeekoChangeMode, MissingCellsReadEmptyNotAsTheCellBefore) {
    // A row with fewer cells than the table has columns leaves the later fields empty: wait stays
    // 0 rather than taking the angle 7 before it.
    const CZeekoChangeMode narrow = readTable("5", "10, on, off, off, on\n");
    ASSERT_EQ(narrow.rows.size(), 1u);
    EXPECT_FALSE(narrow.rows[0].repeatAtEdges2);
    EXPECT_EQ(narrow.rows[0].wait, 0.0);

    const CZeekoChangeMode shortRow = readTable("8", "10, on, off, off, 7\n");
    ASSERT_EQ(shortRow.rows.size(), 1u);
    EXPECT_EQ(shortRow.rows[0].angleParameters[1], 7.0);
    EXPECT_EQ(shortRow.rows[0].wait, 0.0) << "the dwell is not the angle";
}

// next looks only at the first row not yet taken, and takes it when y is strictly below its key.
// With keys 0 then 100, y = 90 takes nothing because 0 is not yet passed, and -20 then takes 100.
// A key of 5 is not taken at y = 5 but is taken at 4.999.
TEST(CZeekoChangeMode, NextTakesRowsInTableOrderOnceYComesBelowTheirKey) {
    const struct {
        std::string rows;
        std::vector<double> ys;
        std::vector<double> taken; // key of the row taken, NAN for none
    } cases[] = {
        {"100\n50\n0\n", {120, 90, 60, 40, 40, -10}, {NAN, 100, NAN, 50, NAN, 0}},
        {"0\n100\n", {120, 90, -10, -20}, {NAN, NAN, 0, 100}},
        {"5\n", {5, 4.999}, {NAN, 5}},
    };
    for (const auto& c : cases) {
        CZeekoChangeMode mode = readTable("1", c.rows);
        for (std::size_t i = 0; i < c.ys.size(); ++i) {
            CZeekoChangeModeItem row;
            // key is preset to -1 to show that a refused call leaves row untouched.
            row.key = -1.0;
            const bool took = mode.next(c.ys[i], row);
            EXPECT_EQ(took, !std::isnan(c.taken[i])) << c.rows << " y=" << c.ys[i];
            EXPECT_EQ(row.key, took ? c.taken[i] : -1.0);
        }
    }
}

TEST(CZeekoChangeModeItem, ExchangedAnglesMatchTheWorkedValues) {
    const double cases[][4] = {
        {0, 0, 0.000, 0.000},       {30, 0, -30.000, 0.000},   {0, 30, 0.000, 0.000},
        {45, 45, -25.529, 45.000},  {30, 30, -24.654, 20.705}, {60, 30, -49.639, 37.761},
        {-30, 20, 29.344, -13.995},
    };
    for (const auto& c : cases) {
        double a = 0.0;
        double b = 0.0;
        CZeekoChangeModeItem::exchangeAngles(c[0], c[1], a, b);
        // Each result must match the three-decimal table and the independent formula to 1e-9.
        EXPECT_NEAR(a, c[2], 5e-4) << c[0] << "," << c[1];
        EXPECT_NEAR(b, c[3], 5e-4) << c[0] << "," << c[1];
        double ia = 0.0;
        double ib = 0.0;
        independentExchange(c[0], c[1], ia, ib);
        EXPECT_NEAR(a, ia, 1e-9);
        EXPECT_NEAR(b, ib, 1e-9);
    }
}

TEST(CZeekoChangeModeItem, ArgumentsBeyondOneAreClampedNotNaN) {
    double a = 0.0;
    double b = 0.0;
    // At a = b = 90 the sine of B' would be √2; exchangeAngles clamps it, so B' is 90 and A' is a
    // number.
    CZeekoChangeModeItem::exchangeAngles(90.0, 90.0, a, b);
    EXPECT_FALSE(std::isnan(a));
    EXPECT_NEAR(b, 90.0, 1e-9);
}

TEST(CZeekoChangeMode, StartAnglesFillBothPairsUnlessTheRowExchanges) {
    // A row that does not exchange holds the start angles in both pairs. The exchanging row holds
    // 0 in its first pair, and in its second the (30, 0) worked case, -30 and 0, untouched by the
    // start angles.
    CZeekoChangeMode mode = readTable("5", "10, off, off, off\n5, off, off, on, 30\n");
    ASSERT_EQ(mode.rows.size(), 2u);
    mode.setStartAngles(12.5, -3.0);
    const CZeekoChangeModeItem& plain = mode.rows[0];
    EXPECT_EQ(plain.exchangedA[0], 12.5);
    EXPECT_EQ(plain.exchangedA[1], 12.5);
    EXPECT_EQ(plain.exchangedB[0], -3.0);
    EXPECT_EQ(plain.exchangedB[1], -3.0);
    const CZeekoChangeModeItem& exchanging = mode.rows[1];
    EXPECT_EQ(exchanging.exchangedA[0], 0.0);
    EXPECT_EQ(exchanging.exchangedB[0], 0.0);
    EXPECT_NEAR(exchanging.exchangedA[1], -30.0, 1e-12);
    EXPECT_NEAR(exchanging.exchangedB[1], 0.0, 1e-12);
}
