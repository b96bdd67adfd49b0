#pragma once

#include "foundation/MessageException.h"
#include "foundation/PrintfNumber.h"
#include "platform/File.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <string>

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

    // The vector file: the size n, then every stored entry, entry 0 included, one a line.
    // The path is narrow (UTF-8). False when the file cannot be created or written.
    bool save(const std::string& path) const {
        platform::UniqueFile file(std::fopen(path.c_str(), "wb"));
        if (!file) {
            return false;
        }
        std::string text = std::to_string(size()) + "\r\n";
        for (std::uint32_t i = 0; i < count_; ++i) {
            text += printfGeneral(static_cast<double>(entries_[i]), 18) + "\r\n";
        }
        const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
        return platform::closeFile(file) && written;
    }

private:
    std::uint32_t count_ = 0;
    std::unique_ptr<T[]> entries_;
};
