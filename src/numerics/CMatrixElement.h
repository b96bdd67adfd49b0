#pragma once

#include <cstdint>

// One non-zero cell of a row: its 0-based column and its value.
template <class T> struct CMatrixElement {
    std::uint32_t index = 0;
    T value = 0;
};
