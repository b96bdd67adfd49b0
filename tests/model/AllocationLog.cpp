#include "AllocationLog.h"

#include <array>
#include <cstdlib>
#include <new>

namespace {

std::size_t allocated = 0;
bool recording = false;
std::array<void*, 64> freedBlocks;
std::size_t freedBlockCount = 0;

void* allocate(std::size_t size) noexcept {
    void* p = std::malloc(size == 0 ? 1 : size);
    allocated += p != nullptr ? 1 : 0;
    return p;
}

void* allocateOrThrow(std::size_t size) {
    if (void* p = allocate(size)) {
        return p;
    }
    throw std::bad_alloc();
}

void release(void* p) noexcept {
    if (recording && p != nullptr && freedBlockCount < freedBlocks.size()) {
        freedBlocks[freedBlockCount++] = p;
    }
    std::free(p);
}

} // namespace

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
void operator delete(void* p, const std::nothrow_t&) noexcept {
    release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    release(p);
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
