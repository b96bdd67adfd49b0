#pragma once

#include <cstddef>

// The most bytes held at once through operator new since the last restart, above what was
// held then. HeapPeak.cpp gives this test executable allocation functions that count them.
namespace heap_peak {

void restart();
std::size_t bytes();

} // namespace heap_peak
