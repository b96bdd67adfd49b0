#pragma once

#include <cstddef>

// The model test executable's allocation functions (AllocationLog.cpp) are malloc's, as the
// default ones are, and keep what its tests watch of them: how many blocks were allocated, and
// which blocks were freed while a test recorded them.
namespace allocation_log {

// Blocks allocated through operator new since the program started.
std::size_t allocations();

// Records the blocks freed from now on, in their order, forgetting those recorded before; at
// most the first 64 are kept.
void recordFrees();
void stopRecording();
std::size_t freedCount();
const void* freed(std::size_t i);

} // namespace allocation_log
