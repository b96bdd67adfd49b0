#pragma once

#include "model/values/CFloatValueSet.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace result_test {

// Every value of a float value set over its index range; empty for a missing or non-float set.
inline std::vector<double> valuesOf(const CValueSet* set) {
    const auto* values = dynamic_cast<const CFloatValueSet*>(set);
    std::vector<double> out;
    if (values == nullptr)
        return out;
    for (unsigned i = values->getFirstIndex(); i < values->getEndIndex(); ++i)
        out.push_back(values->valueAt(i));
    return out;
}

// The bits of each value, so that the missing mark compares equal to itself.
inline std::vector<std::uint64_t> bitsOf(const std::vector<double>& values) {
    std::vector<std::uint64_t> out;
    for (double v : values)
        out.push_back(std::bit_cast<std::uint64_t>(v));
    return out;
}

} // namespace result_test
