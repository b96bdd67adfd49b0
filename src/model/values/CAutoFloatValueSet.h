#pragma once

#include "model/containers/CAutoArray.h"
#include "model/values/CFloatValueSet.h"

#include <string>

// A value set whose storage follows the highest index written, for readers that do not know
// the number of values in advance. Every index between the lowest and the highest written
// holds a value (0.0 where nothing was written).
class CAutoFloatValueSet : public CFloatValueSet {
public:
    explicit CAutoFloatValueSet(const std::wstring& name) : CFloatValueSet(name) {}
    // Storage in steps of blockSize values (a power of two): a reader that knows a set is
    // small keeps its first block small, so many short sets cost what they hold.
    CAutoFloatValueSet(const std::wstring& name, unsigned blockSize)
        : CFloatValueSet(name), values(blockSize) {}

    // Empties the storage only: the first index and the running extremes carry on.
    void clear() override { values.clear(); }
    CValueSet* clone() const override { return new CAutoFloatValueSet(name); }
    unsigned getCount() const override { return values.count(); }
    unsigned getFirstIndex() const override { return firstIndex; }
    unsigned getEndIndex() const override { return values.count(); }

    void setValue(unsigned index, double value) override;
    bool getValue(unsigned index, double& out) const override;
    double valueAt(unsigned index) const override { return values.get(index); }

private:
    CAutoArray<double> values;
    bool firstValuePending = true;
};
