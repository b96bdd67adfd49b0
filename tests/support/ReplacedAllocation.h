#pragma once

#include <cstddef>
#include <new>

// The global allocation functions of a test executable that watches its heap, all made from the
// two that the watching file defines: allocate (malloc's block, or null) and release (frees a
// block, null included). Include this in that one file of the executable only: it defines the
// replacements, which an executable holds once.
namespace replaced_allocation {

void* allocate(std::size_t size) noexcept;
void release(void* p) noexcept;

inline void* allocateOrThrow(std::size_t size) {
    if (void* p = allocate(size)) {
        return p;
    }
    throw std::bad_alloc();
}

} // namespace replaced_allocation

void* operator new(std::size_t size) {
    return replaced_allocation::allocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return replaced_allocation::allocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return replaced_allocation::allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return replaced_allocation::allocate(size);
}
void operator delete(void* p) noexcept {
    replaced_allocation::release(p);
}
void operator delete[](void* p) noexcept {
    replaced_allocation::release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    replaced_allocation::release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    replaced_allocation::release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    replaced_allocation::release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    replaced_allocation::release(p);
}
