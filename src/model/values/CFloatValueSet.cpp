/*
 * Computes statistics by walking the set's index range through forEachCounted, which skips the
 * missing marks, while trackExtremes keeps a cheaper running minimum and maximum between
 * computations.
 */
#include "model/values/CFloatValueSet.h"

#include <bit>
#include <cmath>
#include <cstdint>

bool CFloatValueSet::isMissingValue(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    // The bits are compared instead of calling isnan, so only these two patterns mark a value as
    // missing and every other NaN still counts.
    return bits == 0xFFF8000000000000ULL || bits == 0x7FF8000000000000ULL;
}

void CFloatValueSet::computeStatistics() {
    double sum = 0.0;
    const unsigned counted = forEachCounted(
        [&](double v, bool first) {
            if (first) {
                minimum = v;
                maximum = v;
                sum = v;
                return;
            }
            if (v < minimum) {
                minimum = v;
            }
            if (v > maximum) {
                maximum = v;
            }
            sum += v;
        },
        &missingCount);
    // With no counted value the mean falls to 0, while minimum and maximum keep their earlier
    // values.
    mean = counted > 0 ? sum / counted : 0.0;
}

double CFloatValueSet::getRmsDeviation() const {
    double squares = 0.0;
    const unsigned counted = forEachCounted([&](double v, bool) {
        // Uses the mean stored by the last computeStatistics, so values changed since then are
        // measured against that older mean.
        const double d = v - mean;
        squares += d * d;
    });
    return counted > 0 ? std::sqrt(squares / counted) : 0.0;
}

// Plain comparisons: a NaN never replaces a stored extreme, but one stored first becomes both.
void CFloatValueSet::trackExtremes(bool& firstValuePending, double value) {
    if (firstValuePending) {
        firstValuePending = false;
        minimum = value;
        maximum = value;
    } else if (value > maximum) {
        maximum = value;
    } else if (value < minimum) {
        minimum = value;
    }
}
