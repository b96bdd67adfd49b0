#pragma once

#include <cstddef>
#include <vector>

// One side of a symmetric Gaussian kernel: weights[i] for the offset of i nodes, normalised
// so that weights[0] + 2 (weights[1] + ...) = 1.
class CGaussWeight {
public:
    // A sigma of 0 or one that is no number gives the kernel that keeps a value as it is.
    void set(unsigned count, double sigma);
    // weights[i] + weights[i + 1] + ... (0 from the count on).
    double tail(std::size_t i) const { return i < tails.size() ? tails[i] : 0.0; }

    std::vector<double> weights;

private:
    std::vector<double> tails;
};
