#pragma once

#include "foundation/MessageException.h"

#include <cstdint>
#include <memory>
#include <new>

// A vector of size n that stores n + 1 entries: its values are addressed from 1 while
// entry 0 stays available (the outer product and the row exchange use it).
template <class T> class CVec {
public:
    CVec() = default;
    CVec(const CVec&) = delete;
    CVec& operator=(const CVec&) = delete;

    // Stores n + 1 entries, all equal to fill. False, leaving the vector empty, when they
    // cannot be allocated.
    bool resize(std::uint32_t n, T fill) {
        entries_.reset();
        count_ = 0;
        if (n == UINT32_MAX) {
            return false;
        }
        const std::uint32_t count = n + 1;
        std::unique_ptr<T[]> entries(new (std::nothrow) T[count]);
        if (!entries) {
            return false;
        }
        entries_ = std::move(entries);
        count_ = count;
        this->fill(fill);
        return true;
    }

    void fill(T value) {
        for (std::uint32_t i = 0; i < count_; ++i) {
            entries_[i] = value;
        }
    }

    T& at(std::uint32_t i) {
        if (i >= count_) {
            throw OutOfIndexException();
        }
        return entries_[i];
    }
    const T& at(std::uint32_t i) const {
        if (i >= count_) {
            throw OutOfIndexException();
        }
        return entries_[i];
    }

    std::uint32_t size() const { return count_ == 0 ? 0 : count_ - 1; }
    // The number of stored entries, entry 0 included.
    std::uint32_t count() const { return count_; }
    // The address of entry 1, for loops over the values 1..n; null when nothing is stored.
    T* values() { return count_ == 0 ? nullptr : entries_.get() + 1; }
    const T* values() const { return count_ == 0 ? nullptr : entries_.get() + 1; }

private:
    std::uint32_t count_ = 0;
    std::unique_ptr<T[]> entries_;
};
