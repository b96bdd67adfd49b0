#pragma once

#include <cstdint>

// A packed colour value laid out as 0x00BBGGRR, as every colour of the model and view is stored.
using COLORREF = std::uint32_t;

constexpr COLORREF makeColorRef(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}
