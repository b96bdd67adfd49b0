#pragma once

// The interface shared by the block arrays and the id tables: a position (or id) gives
// an item, by reference or by address. `at` always goes through `address`, so a class
// that answers `address` differently changes `at` with it.
template <class T> class CArray {
public:
    virtual unsigned count() const = 0;
    virtual T& at(unsigned position) { return *address(position); }
    virtual T* address(unsigned position) = 0;
    virtual ~CArray() = default;

protected:
    CArray() = default;
    CArray(const CArray&) = default;
    CArray& operator=(const CArray&) = default;
};
