#pragma once

#include "numerics/CVec.h"

#include <cstdint>

// Stateless helpers: 4 x 4 matrices (16 doubles, row-major) and tables of Gaussian weights.
class CMathTool {
public:
    static void setMatrix4(double m0, double m1, double m2, double m3, double m4, double m5,
                           double m6, double m7, double m8, double m9, double m10, double m11,
                           double m12, double m13, double m14, double m15, double out[16]);
    // c := c + a b; pass a zeroed c for the plain product.
    static void multiplyMatrix4(const double a[16], const double b[16], double c[16]);

    // w[i] := a exp(b i^2) for i < n: the centre and one side of a symmetric kernel of
    // 2n - 1 taps. Normalising divides by that kernel's total, so the sides count twice.
    static void gaussianWeights(double a, double b, double* w, std::uint32_t n, bool normalise);
    static void normalizedGaussianWeights(double a, double sigma, double* w, std::uint32_t n);
    static void normalizedGaussian(double sigma, double* w, std::uint32_t n);
    // Resizes vec to n and spreads n weights over 3.6 standard deviations of a kernel x wide,
    // not normalised: entry 0 is 1 and entry n stays 0. A zero or non-finite width leaves
    // every entry 0.
    static void gaussianKernel(CVec<double>& vec, std::uint32_t n, double x);
};
