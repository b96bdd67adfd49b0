#pragma once

#include "model/values/CFloatValueSet.h"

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

} // namespace result_test
