/*
 * Fixed-size 4 x 4 matrix helpers and tables of Gaussian weights. Every Gaussian entry point ends
 * in gaussianWeights: the normalised ones turn sigma into the exponent coefficient, and
 * gaussianKernel derives the coefficient from a kernel width and leaves the table unnormalised.
 */
#include "numerics/CMathTool.h"

#include <cmath>

void CMathTool::setMatrix4(double m0, double m1, double m2, double m3, double m4, double m5,
                           double m6, double m7, double m8, double m9, double m10, double m11,
                           double m12, double m13, double m14, double m15, double out[16]) {
    const double values[16] = {m0, m1, m2,  m3,  m4,  m5,  m6,  m7,
                               m8, m9, m10, m11, m12, m13, m14, m15};
    for (int i = 0; i < 16; ++i) {
        out[i] = values[i];
    }
}

// Row-major: c[4r + k] gains a[4r + m] * b[4m + k] over m. Because it adds to c, a c that is not
// zeroed carries its old values into the result.
void CMathTool::multiplyMatrix4(const double a[16], const double b[16], double c[16]) {
    for (int r = 0; r < 4; ++r) {
        for (int k = 0; k < 4; ++k) {
            for (int m = 0; m < 4; ++m) {
                c[4 * r + k] += a[4 * r + m] * b[4 * m + k];
            }
        }
    }
}

void CMathTool::gaussianWeights(double a, double b, double* w, std::uint32_t n, bool normalise) {
    if (w == nullptr) {
        return;
    }
    double sum = 0.0;
    for (std::uint32_t i = 0; i < n; ++i) {
        // The square is taken in 32-bit unsigned arithmetic, as the weights are defined: it
        // wraps past i = 65535, which only kernels of more than 65536 weights reach.
        const std::uint32_t square = i * i;
        w[i] = a * std::exp(b * square);
        // The side weights count twice because each one appears on both sides of the kernel. For n
        // = 2, a = 1, b = -0.5: w = {1, 0.607} and sum = 2.213.
        sum += i == 0 ? w[0] : 2.0 * w[i];
    }
    if (normalise) {
        for (std::uint32_t i = 0; i < n; ++i) {
            w[i] = w[i] / sum;
        }
    }
}

void CMathTool::normalizedGaussianWeights(double a, double sigma, double* w, std::uint32_t n) {
    // b = -1 / (2 sigma^2), so w[i] = a exp(-i^2 / (2 sigma^2)).
    gaussianWeights(a, -0.5 / (sigma * sigma), w, n, true);
}

void CMathTool::normalizedGaussian(double sigma, double* w, std::uint32_t n) {
    normalizedGaussianWeights(1.0, sigma, w, n);
}

void CMathTool::gaussianKernel(CVec<double>& vec, std::uint32_t n, double x) {
    // The resize comes first, so vec already has n entries when a zero or non-finite width returns
    // early.
    if (!vec.resize(n, 0.0) || n == 0 || x == 0.0 || !std::isfinite(x)) {
        return;
    }
    // step = (x / n) / (x / 3.6) = 3.6 / n, so x cancels out. For n = 4: step 0.9, coefficient
    // -0.405, and w[3] = exp(-3.645), about 0.026.
    const double s = x / 3.6;
    const double step = (x / n) / s;
    const double coefficient = (-0.5 * step) * step;
    gaussianWeights(1.0, coefficient, &vec.at(0), n, false);
}
