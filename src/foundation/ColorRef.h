#pragma once

#include <cstdint>

// A packed colour value laid out as 0x00BBGGRR, as every colour of the model and view is stored.
using COLORREF = std::uint32_t;

constexpr COLORREF makeColorRef(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}

// One channel of a packed colour (0 red, 1 green, 2 blue) as a fraction of full intensity,
// worked out in T.
template <class T> constexpr T colorFraction(COLORREF color, unsigned channel) {
    return static_cast<T>((color >> (8 * channel)) & 0xFFu) / static_cast<T>(255);
}
