/*
 * Fills one side of the kernel, then sums the weights from the far end into the tails that tail
 * reads.
 */
#include "surface/CGaussWeight.h"

#include "numerics/CMathTool.h"

#include <cmath>

void CGaussWeight::set(unsigned count, double sigma) {
    weights.assign(count, 0.0);
    tails.assign(count, 0.0);
    if (count == 0) {
        return;
    }
    // A sigma of 0 makes the exponent factor infinite; in that case, or for a non-finite sigma,
    // all the weight goes to offset 0.
    if (!std::isfinite(-0.5 / (sigma * sigma)) || !std::isfinite(sigma)) {
        weights[0] = 1.0;
    } else {
        CMathTool::normalizedGaussian(sigma, weights.data(), count);
    }
    double sum = 0.0;
    for (std::size_t i = count; i-- > 0;) {
        sum += weights[i];
        tails[i] = sum;
    }
}
