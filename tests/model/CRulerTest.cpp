/*
 * Tests CRuler, a colour scale: its default settings and its two-significant-digit outward
 * rounding. It also covers the auto range, which widens the requested range through that rounding,
 * and the levels, which split the range evenly and take colours from a ramp. Finally it checks the
 * mapping of values to levels with and without clamping, and copying by value. Each setRange call
 * stores the ranges it is given and rebuilds all levels.
 */
#include "model/values/CRuler.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(CRuler, NewScaleHasTheDefaultSettingsAndNoLevels) {
    const CRuler ruler(L"Stress", L"MPa", 2);
    EXPECT_EQ(ruler.levelCount, 20u);
    EXPECT_EQ(ruler.scaleCount, 10u);
    EXPECT_EQ(ruler.precision, 2);
    EXPECT_EQ(ruler.roundDigits, 1);
    EXPECT_TRUE(ruler.autoRange);
    EXPECT_TRUE(ruler.clamp);
    EXPECT_FALSE(ruler.active || ruler.separate || ruler.fixedRange || ruler.exponent);
    EXPECT_EQ(ruler.location, 2);
    EXPECT_TRUE(ruler.levels.empty());
    // No levels exist until a range is set, so getLevel returns null.
    EXPECT_EQ(ruler.getLevel(0), nullptr);
}

TEST(CRuler, RoundsToTwoSignificantDigitsOutward) {
    const CRuler ruler;
    struct Case {
        double x, up, down;
    };
    // 0.3 is stored just below 0.3, so rounding down takes it to 0.29.
    const Case cases[] = {{4.56, 4.6, 4.5}, {0.0123, 0.013, 0.012}, {1234, 1300, 1200},
                          {1.0, 1.0, 1.0},  {9.0, 9.0, 9.0},        {0.3, 0.3, 0.29},
                          {0.0, 0.0, 0.0},  {-2.5, -2.5, -2.5},     {99.5, 100, 99}};
    for (const Case& c : cases) {
        EXPECT_EQ(ruler.roundUp(c.x), c.up) << c.x;
        EXPECT_EQ(ruler.roundDown(c.x), c.down) << c.x;
    }
}

TEST(CRuler, AutoRangeWidensTheRequestedRangeOutward) {
    struct Case {
        double lo, hi, min, max;
    };
    // The minimum is rounded down and the maximum up, so negatives move away from zero at the low
    // end: -3.217 becomes -3.3 and -7.81 becomes -7.9. Reversed ends are swapped first.
    const Case cases[] = {{0.0123, 4.56, 0.012, 4.6},  {-3.217, 7.81, -3.3, 7.9},
                          {-7.81, -3.217, -7.9, -3.2}, {0, 1234, 0, 1300},
                          {4.56, 0.0123, 0.012, 4.6},  {0, 0, 0, 0}};
    for (const Case& c : cases) {
        CRuler ruler;
        ruler.setRange(c.lo, c.hi, c.lo, c.hi);
        EXPECT_EQ(ruler.min, c.min) << c.lo << ".." << c.hi;
        EXPECT_EQ(ruler.max, c.max) << c.lo << ".." << c.hi;
        EXPECT_EQ(ruler.dataMin, c.lo) << "the data range is stored as given";
        EXPECT_EQ(ruler.levels.size(), 20u);
    }
}

TEST(CRuler, ARangeEndThatIsNotANumberOrAFixedRangeKeepsTheShownRange) {
    CRuler ruler;
    ruler.setRange(1, 9, 1, 9);
    // A NaN end leaves the shown range at 1..9 from the previous call.
    ruler.setRange(nan, 5, nan, 5);
    EXPECT_EQ(ruler.min, 1.0);
    EXPECT_EQ(ruler.max, 9.0);
    ruler.autoRange = false;
    // With autoRange off, the requested ends are still stored, but min and max stay at 1..9.
    ruler.setRange(-50, 50, -50, 50);
    EXPECT_EQ(ruler.requestMin, -50.0);
    EXPECT_EQ(ruler.max, 9.0);
    EXPECT_EQ(ruler.levels.front().lower, 1.0) << "the levels are rebuilt from the kept range";
}

TEST(CRuler, LevelsTileTheRangeOnTheBlueToRedRamp) {
    CRuler ruler;
    ruler.setRange(1.0, 9.0, 1.0, 9.0);
    ASSERT_EQ(ruler.levels.size(), 20u);
    // 1..9 over 20 levels gives steps of 0.4. The bounds are compared within 1e-12 because they
    // accumulate rounding error.
    for (unsigned i = 0; i < 20; ++i) {
        EXPECT_NEAR(ruler.levels[i].lower, 1.0 + 0.4 * i, 1e-12);
        EXPECT_NEAR(ruler.levels[i].upper, 1.4 + 0.4 * i, 1e-12);
    }
    // The first and last levels take the two ends of the ramp.
    EXPECT_EQ(ruler.levels.front().color, 0x00FF0000u);
    EXPECT_EQ(ruler.levels.back().color, 0x000000FFu);
    COLORREF color = 0;
    // Valid level indices are 0..19; index 20 fails.
    EXPECT_TRUE(ruler.getLevelColor(19, color));
    EXPECT_FALSE(ruler.getLevelColor(20, color));
}

TEST(CRuler, RampColoursFollowTheTable) {
    struct Case {
        int index;
        COLORREF color;
    };
    const Case cases[] = {{0, 0x00FF0000},    {255, 0x00FFFF00},  {512, 0x0000FF00},
                          {768, 0x0000FFFF},  {896, 0x00007FFF},  {1023, 0x000000FF},
                          {1024, 0x000000FF}, {5000, 0x000000FF}, {-1, 0x00123456}};
    for (const Case& c : cases) {
        // The ramp is indexed 0..1023, and any higher index gives the last colour. A negative
        // index returns the fallback colour passed as the second argument.
        EXPECT_EQ(CRuler::rampColor(c.index, 0x00123456), c.color) << c.index;
    }
}

TEST(CRuler, ConstantValuesGiveBlackLevelsAndTheTopLevel) {
    CRuler ruler;
    // A range of zero width collapses every level to [0.5, 0.5] with colour 0, and the value
    // itself maps to the top level, 19.
    ruler.setRange(0.5, 0.5, 0.5, 0.5);
    for (const CRulerUnit& level : ruler.levels) {
        EXPECT_EQ(level.lower, 0.5);
        EXPECT_EQ(level.upper, 0.5);
        EXPECT_EQ(level.color, 0u);
    }
    unsigned index = 0;
    EXPECT_TRUE(ruler.valueToLevel(0.5, index));
    EXPECT_EQ(index, 19u);
}

TEST(CRuler, MapsValuesToLevelsWithAndWithoutClamp) {
    CRuler ruler;
    ruler.setRange(1.0, 9.0, 1.0, 9.0);
    struct Case {
        double value;
        bool found;
        unsigned level;
    };
    // With clamping, values below the range go to level 0 and values at or above its top go to
    // level 19. 5.1 falls in (5.1 - 1) / 0.4 = 10.25, so level 10, and NaN maps to level 0.
    const Case clamped[] = {{1.0, true, 0}, {9.0, true, 19}, {10.0, true, 19},
                            {0.0, true, 0}, {5.1, true, 10}, {9.0 - 1e-15, true, 19},
                            {nan, true, 0}};
    for (const Case& c : clamped) {
        unsigned index = 99;
        EXPECT_EQ(ruler.valueToLevel(c.value, index), c.found) << c.value;
        EXPECT_EQ(index, c.level) << c.value;
    }
    // Without clamping, values outside 1..9 find no level or colour, but NaN still goes to level
    // 0.
    ruler.clamp = false;
    unsigned index = 0;
    EXPECT_FALSE(ruler.valueToLevel(10.0, index));
    EXPECT_FALSE(ruler.valueToLevel(0.0, index));
    EXPECT_EQ(ruler.getLevelOf(10.0), nullptr);
    COLORREF color = 0;
    EXPECT_FALSE(ruler.getValueColor(10.0, color));
    EXPECT_TRUE(ruler.valueToLevel(nan, index)) << "a value that is not a number goes to level 0";
    EXPECT_EQ(index, 0u);
}

TEST(CRuler, OneLevelTakesTheStartOfTheRamp) {
    CRuler ruler;
    // A level count of 0 is raised to 1, and that single level covers the range up to 9 with the
    // ramp's first colour.
    ruler.setLevelCount(0);
    EXPECT_EQ(ruler.levelCount, 1u);
    ruler.setRange(1.0, 9.0, 1.0, 9.0);
    ASSERT_EQ(ruler.levels.size(), 1u);
    EXPECT_EQ(ruler.levels[0].color, 0x00FF0000u);
    EXPECT_EQ(ruler.levels[0].upper, 9.0);
}

TEST(CRuler, IsCopiedByValue) {
    CRuler ruler(L"z", L"mm", 2);
    ruler.setRange(1.0, 9.0, 1.0, 9.0);
    ruler.fixedRange = true;
    // The copy keeps its own range, flags, levels and title after the original changes.
    CRuler copy = ruler;
    ruler.setRange(0, 100, 0, 100);
    EXPECT_EQ(copy.max, 9.0);
    EXPECT_TRUE(copy.fixedRange);
    EXPECT_EQ(copy.levels.size(), 20u);
    EXPECT_EQ(copy.title, L"z");
}

} // namespace
