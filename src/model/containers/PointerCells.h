#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>

// A growable array of pointers kept with realloc (an id table's page directory). Large
// arrays live in their own mappings, which realloc moves without copying, so growing never
// holds the old and the new cells in memory at once.
template <class P> class PointerCells {
    static_assert(std::is_pointer_v<P>, "the cells hold pointers");

public:
    PointerCells() = default;
    ~PointerCells() { std::free(cells); }
    PointerCells(const PointerCells&) = delete;
    PointerCells& operator=(const PointerCells&) = delete;

    std::size_t size() const { return count; }
    P& operator[](std::size_t i) { return cells[i]; }
    P operator[](std::size_t i) const { return cells[i]; }

    // New cells are null. The reserve grows by half again each time, so rising ids cost
    // amortised constant time; a failure throws std::bad_alloc and keeps the cells.
    void resize(std::size_t n) {
        if (n > reserved) {
            reallocate(std::max(n, reserved + reserved / 2));
        }
        if (n > count) {
            std::fill(cells + count, cells + n, nullptr);
        }
        count = n;
    }

    // Gives the storage back and starts again with n null cells.
    void reset(std::size_t n) {
        std::free(cells);
        cells = nullptr;
        count = 0;
        reserved = 0;
        resize(n);
    }

private:
    void reallocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(P)) {
            throw std::bad_alloc();
        }
        void* grown = std::realloc(cells, n * sizeof(P));
        if (grown == nullptr) {
            throw std::bad_alloc();
        }
        cells = static_cast<P*>(grown);
        reserved = n;
    }

    P* cells = nullptr;
    std::size_t count = 0;
    std::size_t reserved = 0;
};
