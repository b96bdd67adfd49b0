#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace platform {

// Storage for large arrays of plain values. An array of some megabytes is laid on 2 MB
// boundaries and the kernel is asked to back it with huge pages: it is then mapped in 1/512 of
// the page faults, which on a virtual machine cost more than filling the array does.
template <class T> class LargeArrayAllocator {
public:
    using value_type = T;

    LargeArrayAllocator() = default;
    template <class U> LargeArrayAllocator(const LargeArrayAllocator<U>&) {}

    T* allocate(std::size_t n) {
        if (n > (static_cast<std::size_t>(-1) - hugePage) / sizeof(T)) {
            throw std::bad_alloc();
        }
        const std::size_t bytes = n * sizeof(T);
        if (bytes < hugeFrom) {
            return static_cast<T*>(::operator new(bytes));
        }
        const std::size_t rounded = (bytes + hugePage - 1) / hugePage * hugePage;
        void* p = std::aligned_alloc(hugePage, rounded);
        if (p == nullptr) {
            throw std::bad_alloc();
        }
        // Only a hint: without huge pages the kernel maps the array page by page.
        madvise(p, rounded, MADV_HUGEPAGE);
        return static_cast<T*>(p);
    }

    void deallocate(T* p, std::size_t n) {
        if (n * sizeof(T) < hugeFrom) {
            ::operator delete(p);
        } else {
            std::free(p);
        }
    }

    template <class U> bool operator==(const LargeArrayAllocator<U>&) const { return true; }

private:
    static constexpr std::size_t hugePage = std::size_t(2) << 20;
    // Below this a rounding to whole huge pages would waste more than a third.
    static constexpr std::size_t hugeFrom = std::size_t(4) << 20;
};

} // namespace platform
