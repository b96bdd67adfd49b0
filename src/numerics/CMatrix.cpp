#include "numerics/CMatrix.h"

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
