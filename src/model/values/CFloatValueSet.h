#pragma once

#include "model/values/CValueSet.h"

#include <string>

// A value set of doubles that keeps its minimum, maximum and mean. The two quiet NaNs
// without payload mark missing values and stay out of the statistics; every other value,
// other NaNs and infinities included, counts.
class CFloatValueSet : public CValueSet {
public:
    explicit CFloatValueSet(const std::wstring& name) : CValueSet(name, 1, perNode) {}

    virtual double getMin() const { return minimum; }
    virtual double getMax() const { return maximum; }
    virtual double getMean() const { return mean; }
    // Deviation from the mean of the last computeStatistics.
    virtual double getRmsDeviation() const;
    // How many indices held the missing mark at the last computeStatistics.
    unsigned getMissingCount() const { return missingCount; }
    virtual void computeStatistics();
    virtual void setValue(unsigned index, double value) = 0;
    virtual bool getValue(unsigned index, double& out) const = 0;
    virtual double valueAt(unsigned index) const = 0;

    static bool isMissingValue(double value);

protected:
    // The running extremes that the setters keep between two computations.
    void trackExtremes(bool& firstValuePending, double value);

    // Hands every counted value of the index range to f(value, isFirst); returns how many.
    // missing, when given, receives how many indices hold the missing mark.
    template <class F> unsigned forEachCounted(F f, unsigned* missing = nullptr) const {
        const unsigned end = getEndIndex();
        unsigned counted = 0;
        unsigned marked = 0;
        for (unsigned i = getFirstIndex(); i < end; ++i) {
            double v = 0.0;
            if (!getValue(i, v)) {
                continue;
            }
            if (isMissingValue(v)) {
                ++marked;
                continue;
            }
            f(v, counted == 0);
            ++counted;
        }
        if (missing != nullptr) {
            *missing = marked;
        }
        return counted;
    }

    double maximum = 0.0;
    double minimum = 0.0;
    double mean = 0.0;
    unsigned missingCount = 0;
};
