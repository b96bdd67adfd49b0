#pragma once

#include "foundation/MessageException.h"

#include <string>

// Ids and indexes read from files address the model's dense tables directly (an id is the
// position of its cell). A table is refused past this many cells before anything is
// allocated, so a stray id in a file ends in a message instead of an exhausted machine.
// 2^28 cells (2 GiB of pointers) hold every id an eight-digit file field can carry.
inline constexpr unsigned idTableLimit = 1u << 28;

// id as the file writes it, for digits that a 32-bit id would not hold.
[[noreturn]] inline void throwBeyondTableLimit(const std::wstring& id) {
    throw OutOfIndexException(L"Id " + id + L" is beyond the limit of " +
                              std::to_wstring(idTableLimit) + L" ids of a model table");
}

[[noreturn]] inline void throwBeyondTableLimit(unsigned id) {
    throwBeyondTableLimit(std::to_wstring(id));
}

[[noreturn]] inline void throwTableMemory(unsigned id) {
    throw MessageException(L"Not enough memory for a model table up to id " + std::to_wstring(id));
}
