/*
 * Checks a colour triple of doubles and two helpers on packed COLORREF values: one darkens each
 * channel by an amount, the other looks up a sixteen-entry palette.
 */
#include "foundation/CRgb.h"

#include <gtest/gtest.h>

namespace {

TEST(CRgb, HoldsRedGreenBlueInThatOrderAndStartsBlack) {
    const CRgb black;
    EXPECT_EQ(black.r, 0.0);
    EXPECT_EQ(black.g, 0.0);
    EXPECT_EQ(black.b, 0.0);
    const CRgb colour(0.25, 0.5, 0.75);
    EXPECT_EQ(colour.r, 0.25);
    EXPECT_EQ(colour.g, 0.5);
    EXPECT_EQ(colour.b, 0.75);
}

TEST(DarkenColor, LowersEachChannelToNoLessThanZeroAndClearsTheTopByte) {
    struct Case {
        COLORREF colour;
        int amount;
        COLORREF expected;
    };
    // In the first case, 0xC0 minus 170 is 192 - 170 = 22 = 0x16 in each channel. In the third,
    // the top byte 0x12 is dropped even though the amount is zero.
    const Case cases[] = {
        {0x00C0C0C0, 170, 0x00161616},
        {0x00AAFF55, 170, 0x00005500}, // equal to the amount and below it both give 0
        {0x12345678, 0, 0x00345678},
        {0x00FFFFFF, 255, 0x00000000},
        {0x00102030, -0x40, 0x00506070},
        {0x00F0F0F0, -0x40, 0x00FFFFFF}, // brightening stops at 255 per channel
    };
    for (const Case& c : cases) {
        EXPECT_EQ(darkenColor(c.colour, c.amount), c.expected) << std::hex << c.colour;
    }
}

TEST(PaletteColor, MapsSixteenIndicesAndGivesWhiteForAnyOther) {
    const COLORREF expected[16] = {0x00C0C0C0, 0x00AAAAAA, 0x000055AA, 0x00AAFFFF,
                                   0x00AAAAFF, 0x00FF00FF, 0x00FFAAAA, 0x00FF0000,
                                   0x00FFAA00, 0x00FFFF00, 0x0000FF00, 0x00AAFFAA,
                                   0x0000FFFF, 0x0000AAFF, 0x0000AA00, 0x000000FF};
    for (int index = 0; index < 16; ++index) {
        EXPECT_EQ(paletteColor(index), expected[index]) << index;
    }
    // COLORREF keeps red in its low byte, so blue 255 packs as 0x00FF0000 and red as 0x000000FF.
    EXPECT_EQ(paletteColor(7), makeColorRef(0, 0, 255));  // blue
    EXPECT_EQ(paletteColor(15), makeColorRef(255, 0, 0)); // red
    // Any index outside 0 to 15 gives white, including the int extremes.
    for (int index : {-1, 16, -2147483647 - 1, 2147483647}) {
        EXPECT_EQ(paletteColor(index), 0x00FFFFFFu) << index;
    }
}

} // namespace
