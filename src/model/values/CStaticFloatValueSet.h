#pragma once

#include "model/values/CFloatValueSet.h"
#include "model/values/CValue.h"
#include "numerics/CVec.h"

#include <memory>
#include <string>

// A value set over one plain array covering the fixed index range
// firstIndex .. firstIndex + count - 1.
class CStaticFloatValueSet : public CFloatValueSet {
public:
    explicit CStaticFloatValueSet(const std::wstring& name) : CFloatValueSet(name) {}
    CStaticFloatValueSet(const std::wstring& name, const std::wstring& unitText, int where);

    // Replaces the array by count copies of initial (zeros unless given) from firstIndex on;
    // false, without an array, when the memory cannot be had. The running extremes are not
    // touched.
    bool allocate(unsigned count, unsigned first, double initial = 0.0);
    // The vector's values 1 .. n at the indices 1 .. n in one step; answers n. The running
    // extremes are not touched: they stay as they were until computeStatistics. When the n
    // values cannot be allocated nothing is copied and the set is left without values (and
    // with its old count), which the caller sees as a count other than n.
    unsigned copyFrom(const CVec<double>& vector);

    // Frees the values; the range stays.
    void clear() override { values.reset(); }
    CValueSet* clone() const override;
    unsigned getCount() const override { return count; }
    unsigned getFirstIndex() const override { return firstIndex; }
    unsigned getEndIndex() const override { return firstIndex + count; }

    void setValue(unsigned index, double value) override;
    bool getValue(unsigned index, double& out) const override;
    // Throws NullPointerException without values and OutOfIndexException outside the range.
    double valueAt(unsigned index) const override;
    // The set's own value object, overwritten by the next call; null without a value there.
    virtual CValue* getValueObject(unsigned index);

private:
    bool holds(unsigned index) const { return values && index - firstIndex < count; }

    bool firstValuePending = true;
    unsigned count = 0;
    CFloatValue valueObject;
    std::unique_ptr<double[]> values;
};
