#pragma once

#include <bit>
#include <cstdint>

// The marker of a missing or unreadable grid cell: the negative quiet NaN with an empty
// payload. Readers write it, the mesher drops the nodes that carry it; tests recognise it by
// its bits, since every NaN compares unequal.
inline constexpr std::uint64_t missingValueBits = 0xFFF8000000000000ULL;
inline constexpr double missingValue = std::bit_cast<double>(missingValueBits);
