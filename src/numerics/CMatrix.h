#pragma once

#include "numerics/CMatrixElement.h"
#include "numerics/CVec.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The matrix interface: cells addressed 1-based and checked. Operations written here in
// terms of create, set and get serve every subclass.
template <class T> class CMatrix {
public:
    CMatrix() = default;
    CMatrix(const CMatrix&) = delete;
    CMatrix& operator=(const CMatrix&) = delete;
    virtual ~CMatrix() = default;

    virtual bool create(std::uint32_t rows, std::uint32_t cols) = 0;
    virtual bool set(std::uint32_t row, std::uint32_t col, T value) = 0;
    virtual bool add(std::uint32_t row, std::uint32_t col, T value) = 0;
    virtual bool get(std::uint32_t row, std::uint32_t col, T& value) const = 0;
    virtual bool multiply(const CVec<T>& in, CVec<T>& out) = 0;
    virtual T rowDot(std::uint32_t row, const CVec<T>& in) const;
    virtual bool fill(T value);
    virtual std::vector<CMatrixElement<T>>& getRowElements(std::uint32_t row) = 0;
    // A new empty matrix of the concrete array type, never a copy.
    virtual std::unique_ptr<CMatrix<T>> newInstance() const = 0;
    virtual bool getDiagonal(std::uint32_t i, T& value) const;
    virtual bool setDiagonal(std::uint32_t i, T value);
    // Copies the non-zero cells of source into this matrix, sized as source; false for null.
    virtual bool copyFrom(const CMatrix<T>* source);
    // Copies the rowCount x colCount block from 0-based (row0, col0) into target at
    // (targetRow0, targetCol0): only cells inside both matrices, and zero cells not at all,
    // so the target keeps its value there. The target is not resized.
    virtual void copyBlock(CMatrix<T>& target, std::uint32_t row0, std::uint32_t col0,
                           std::uint32_t targetRow0, std::uint32_t targetCol0,
                           std::uint32_t rowCount, std::uint32_t colCount) const;
    // The diagonal counts in both triangles.
    virtual void countTriangles(std::uint32_t& upper, std::uint32_t& lower) const;
    // NaN cells count as non-zero.
    virtual std::uint32_t countNonZero() const;

    // Text files. The sparse file: a free first line, then "rows cols entries", then one
    // "row col value" line per entry (1-based). Entries outside the grid are dropped; a bad
    // count line or entry line, or counts far beyond the file's size, give false with the
    // matrix unchanged.
    virtual bool loadSparse(const std::wstring& path);
    // The matrix CSV file: "cols, rows, name", then one line per row with every cell printed
    // by the wide printf format and separated by ", ". False when the file cannot be written.
    virtual bool saveCsv(const std::wstring& path, const std::wstring& format,
                         const std::wstring& name) const;
    virtual bool save(const std::wstring& path) const;

    std::uint32_t rows = 0;
    std::uint32_t cols = 0;
};

extern template class CMatrix<float>;
extern template class CMatrix<double>;
