/*
 * Routes the test program's allocation through malloc and free. It counts successful allocations
 * and, while recording, keeps up to 64 freed block addresses in order for allocation_log to
 * report.
 */
#include "AllocationLog.h"
#include "support/ReplacedAllocation.h"

#include <array>
#include <cstdlib>

namespace {

std::size_t allocated = 0;
bool recording = false;
std::array<void*, 64> freedBlocks;
std::size_t freedBlockCount = 0;

} // namespace

void* replaced_allocation::allocate(std::size_t size) noexcept {
    // A zero-size request still asks for one byte, so it gets a distinct block. Only successful
    // allocations are counted.
    void* p = std::malloc(size == 0 ? 1 : size);
    allocated += p != nullptr ? 1 : 0;
    return p;
}

void replaced_allocation::release(void* p) noexcept {
    // Frees beyond the first 64 are released but not recorded.
    if (recording && p != nullptr && freedBlockCount < freedBlocks.size()) {
        freedBlocks[freedBlockCount++] = p;
    }
    std::free(p);
}

namespace allocation_log {

std::size_t allocations() {
    return allocated;
}

void recordFrees() {
    freedBlockCount = 0;
    recording = true;
}

void stopRecording() {
    recording = false;
}

std::size_t freedCount() {
    return freedBlockCount;
}

const void* freed(std::size_t i) {
    return freedBlocks[i];
}

} // namespace allocation_log
