// Allocation functions for the slurry test executable that count the bytes held, so that a
// test can compare what two loads hold at most. They are malloc's, as the default ones are.
#include "HeapPeak.h"
#include "support/ReplacedAllocation.h"

#include <algorithm>
#include <cstdlib>
#include <malloc.h>

namespace {

std::size_t held = 0;
std::size_t base = 0;
std::size_t peak = 0;

} // namespace

void* replaced_allocation::allocate(std::size_t size) noexcept {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p != nullptr) {
        held += malloc_usable_size(p);
        peak = std::max(peak, held);
    }
    return p;
}

void replaced_allocation::release(void* p) noexcept {
    if (p != nullptr) {
        held -= malloc_usable_size(p);
        std::free(p);
    }
}

namespace heap_peak {

void restart() {
    base = held;
    peak = held;
}

std::size_t bytes() {
    return peak - base;
}

} // namespace heap_peak
