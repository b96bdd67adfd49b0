// Allocation functions for the slurry test executable that count the bytes held, so that a
// test can compare what two loads hold at most. They are malloc's, as the default ones are.
#include "HeapPeak.h"

#include <algorithm>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

std::size_t held = 0;
std::size_t base = 0;
std::size_t peak = 0;

void* allocate(std::size_t size) noexcept {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p != nullptr) {
        held += malloc_usable_size(p);
        peak = std::max(peak, held);
    }
    return p;
}

void* allocateOrThrow(std::size_t size) {
    if (void* p = allocate(size)) {
        return p;
    }
    throw std::bad_alloc();
}

void release(void* p) noexcept {
    if (p != nullptr) {
        held -= malloc_usable_size(p);
        std::free(p);
    }
}

} // namespace

namespace heap_peak {

void restart() {
    base = held;
    peak = held;
}

std::size_t bytes() {
    return peak - base;
}

} // namespace heap_peak

void* operator new(std::size_t size) {
    return allocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return allocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    release(p);
}
