#include "numerics/CMatrix.h"

#include <algorithm>

template <class T> T CMatrix<T>::rowDot(std::uint32_t, const CVec<T>&) const {
    return 0;
}

template <class T> bool CMatrix<T>::fill(T value) {
    for (std::uint32_t i = 1; i <= rows; ++i) {
        for (std::uint32_t j = 1; j <= cols; ++j) {
            set(i, j, value);
        }
    }
    return true;
}

template <class T> bool CMatrix<T>::getDiagonal(std::uint32_t i, T& value) const {
    return get(i, i, value);
}

template <class T> bool CMatrix<T>::setDiagonal(std::uint32_t i, T value) {
    return set(i, i, value);
}

template <class T> bool CMatrix<T>::copyFrom(const CMatrix<T>* source) {
    if (source == nullptr) {
        return false;
    }
    create(source->rows, source->cols);
    for (std::uint32_t i = 1; i <= rows; ++i) {
        for (std::uint32_t j = 1; j <= cols; ++j) {
            T value;
            if (source->get(i, j, value) && value != 0) {
                set(i, j, value);
            }
        }
    }
    return true;
}

template <class T>
void CMatrix<T>::copyBlock(CMatrix<T>& target, std::uint32_t row0, std::uint32_t col0,
                           std::uint32_t targetRow0, std::uint32_t targetCol0,
                           std::uint32_t rowCount, std::uint32_t colCount) const {
    if (row0 > rows || col0 > cols || targetRow0 > target.rows || targetCol0 > target.cols) {
        return;
    }
    // Cells outside either matrix would be refused by get or set one by one; the loops stop at
    // the nearer edge instead of walking counts that may be far larger.
    const std::uint32_t height = std::min({rowCount, rows - row0, target.rows - targetRow0});
    const std::uint32_t width = std::min({colCount, cols - col0, target.cols - targetCol0});
    for (std::uint32_t i = 1; i <= height; ++i) {
        for (std::uint32_t j = 1; j <= width; ++j) {
            T value;
            if (get(row0 + i, col0 + j, value) && value != 0) {
                target.set(targetRow0 + i, targetCol0 + j, value);
            }
        }
    }
}

template <class T>
void CMatrix<T>::countTriangles(std::uint32_t& upper, std::uint32_t& lower) const {
    upper = 0;
    lower = 0;
    for (std::uint32_t i = 1; i <= rows; ++i) {
        for (std::uint32_t j = 1; j <= cols; ++j) {
            T value;
            if (!get(i, j, value)) {
                continue;
            }
            if (j >= i) {
                ++upper;
            }
            if (i >= j) {
                ++lower;
            }
        }
    }
}

template <class T> std::uint32_t CMatrix<T>::countNonZero() const {
    std::uint32_t count = 0;
    for (std::uint32_t i = 1; i <= rows; ++i) {
        for (std::uint32_t j = 1; j <= cols; ++j) {
            T value;
            if (get(i, j, value) && value != 0) {
                ++count;
            }
        }
    }
    return count;
}

template class CMatrix<float>;
template class CMatrix<double>;
