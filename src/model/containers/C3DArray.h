/*
 * Stores every cell in one vector, sized nx·ny·nz at construction and filled with the given value.
 */
#pragma once

#include <cstddef>
#include <vector>

// A dense three-dimensional array, x fastest: cell (i, j, k) is data[i + j·nx + k·nx·ny].
template <class T> class C3DArray {
public:
    C3DArray(unsigned sizeX, unsigned sizeY, unsigned sizeZ, const T& fill = T{})
        : nx(sizeX), ny(sizeY), nz(sizeZ), nxy(static_cast<std::size_t>(sizeX) * sizeY),
          data(nxy * sizeZ, fill) {}
    virtual ~C3DArray() = default;

    bool contains(unsigned i, unsigned j, unsigned k) const { return i < nx && j < ny && k < nz; }
    // Neither indexOf nor at checks bounds, and contains is a separate test. With nx 4 and ny 3,
    // cell (1,2,1) is 1 + 8 + 12 = 21.
    std::size_t indexOf(unsigned i, unsigned j, unsigned k) const { return i + j * nx + k * nxy; }
    T& at(unsigned i, unsigned j, unsigned k) { return data[indexOf(i, j, k)]; }
    const T& at(unsigned i, unsigned j, unsigned k) const { return data[indexOf(i, j, k)]; }

    const unsigned nx;
    const unsigned ny;
    const unsigned nz;
    const std::size_t nxy;

private:
    std::vector<T> data;
};
