#pragma once

#include "model/containers/DenseTableLimit.h"
#include "model/containers/PagedCells.h"
#include "model/values/CFloatValueSet.h"

#include <cstddef>
#include <string>

// A value set whose storage follows the indexes written, for readers that do not know the
// number of values in advance. Every index between the lowest and the highest written holds
// a value (0.0 where nothing was written). The values lie in pages made only where indexes
// are written, so node or element ids spread anywhere up to eight digits cost the values
// stored and the directory over their range, and a small set costs about what it holds.
class CAutoFloatValueSet : public CFloatValueSet {
public:
    explicit CAutoFloatValueSet(const std::wstring& name) : CFloatValueSet(name) {}

    // Empties the storage only: the first index and the running extremes carry on.
    void clear() override;
    CValueSet* clone() const override { return new CAutoFloatValueSet(name); }
    unsigned getCount() const override { return end; }
    unsigned getFirstIndex() const override { return firstIndex; }
    unsigned getEndIndex() const override { return end; }

    // An index at or past idTableLimit throws OutOfIndexException, storage that cannot be
    // had a MessageException; the set is unchanged then.
    void setValue(unsigned index, double value) override;
    bool getValue(unsigned index, double& out) const override;
    double valueAt(unsigned index) const override { return values.get(index); }

    // The pages of the storage: what the set costs.
    std::size_t pageCount() const { return values.pageCount(); }

private:
    PagedCells<double> values;
    // The lowest index written since the storage was last empty (kept through clear until
    // the next write) and one past the highest.
    unsigned lowest = 0;
    unsigned end = 0;
    bool empty = true;
    bool firstValuePending = true;
};
