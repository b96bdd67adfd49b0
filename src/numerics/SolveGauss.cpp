#include "numerics/SolveGauss.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The row at or below i with the first largest magnitude in column i; best stays 0 when
// every candidate is 0 or NaN.
std::uint32_t findPivot(const CSquareArray<double>& a, std::uint32_t i, double& best) {
    std::uint32_t pivot = i;
    best = 0.0;
    for (std::uint32_t j = i; j < a.rows; ++j) {
        const double magnitude = std::fabs(a.rowPointers[j][i]);
        if (magnitude > best) {
            best = magnitude;
            pivot = j;
        }
    }
    return pivot;
}

void eliminateBelow(CSquareArray<double>& a, double* x, std::uint32_t i) {
    const std::uint32_t n = a.cols;
    double* pivotRow = a.rowPointers[i];
    for (std::uint32_t j = i + 1; j < n; ++j) {
        pivotRow[j] = pivotRow[j] / pivotRow[i];
    }
    x[i] = x[i] / pivotRow[i];
    for (std::uint32_t r = i + 1; r < n; ++r) {
        double* row = a.rowPointers[r];
        for (std::uint32_t k = i + 1; k < n; ++k) {
            row[k] = row[k] - row[i] * pivotRow[k];
        }
        x[r] = x[r] - row[i] * x[i];
    }
}

} // namespace

bool solveGauss(CSquareArray<double>& a, CVec<double>& b) {
    const std::uint32_t n = a.cols;
    if (a.rows != n || b.size() != n) {
        return false;
    }
    double* x = b.values();
    for (std::uint32_t i = 0; i < n; ++i) {
        double best = 0.0;
        const std::uint32_t p = findPivot(a, i, best);
        // Dividing by a zero pivot would hand back inf or NaN as a solution.
        if (best == 0.0) {
            return false;
        }
        if (p != i) {
            // Cells move, not row pointers: the rows stay where the block puts them.
            std::swap_ranges(a.rowPointers[i], a.rowPointers[i] + n, a.rowPointers[p]);
            std::swap(x[i], x[p]);
        }
        eliminateBelow(a, x, i);
    }
    for (std::uint32_t r = n; r-- > 0;) {
        for (std::uint32_t k = r + 1; k < n; ++k) {
            x[r] = x[r] - x[k] * a.rowPointers[r][k];
        }
    }
    return true;
}
