/*
 * Keeps values in one array sized up front for a fixed index range. allocate must succeed before
 * setValue or getValue find anything. Out-of-range indexes are ignored by the setter, reported by
 * getValue, and thrown on by valueAt.
 */
#include "model/values/CStaticFloatValueSet.h"

#include "foundation/MessageException.h"
#include "model/containers/DenseTableLimit.h"

#include <algorithm>
#include <new>

CStaticFloatValueSet::CStaticFloatValueSet(const std::wstring& name, const std::wstring& unitText,
                                           int where)
    : CFloatValueSet(name) {
    unit = unitText;
    location = where;
}

// A count past the table limit is refused like one that cannot be allocated: the memory
// might be promised and then not be there when the array is filled.
bool CStaticFloatValueSet::allocate(unsigned newCount, unsigned first, double initial) {
    // The array is reset first, so a refused or failed allocation leaves no array while count and
    // firstIndex keep their old values.
    values.reset();
    if (newCount > idTableLimit) {
        return false;
    }
    values.reset(new (std::nothrow) double[newCount]);
    if (!values) {
        return false;
    }
    std::fill_n(values.get(), newCount, initial);
    count = newCount;
    firstIndex = first;
    return true;
}

unsigned CStaticFloatValueSet::copyFrom(const CVec<double>& vector) {
    const unsigned n = vector.size();
    // The n > 0 guard skips the copy for an empty vector. The vector's first value lands at index
    // 1.
    if (allocate(n, 1) && n > 0)
        std::copy_n(vector.values(), n, values.get());
    return n;
}

CValueSet* CStaticFloatValueSet::clone() const {
    auto* copy = new CStaticFloatValueSet(name);
    // The copy gets the same range filled with zeros, not this set's values.
    if (!copy->allocate(count, firstIndex)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

void CStaticFloatValueSet::setValue(unsigned index, double value) {
    if (!holds(index)) {
        return;
    }
    values[index - firstIndex] = value;
    trackExtremes(firstValuePending, value);
}

bool CStaticFloatValueSet::getValue(unsigned index, double& out) const {
    if (!holds(index)) {
        return false;
    }
    out = values[index - firstIndex];
    return true;
}

double CStaticFloatValueSet::valueAt(unsigned index) const {
    if (!values) {
        throw NullPointerException();
    }
    // Unsigned subtraction wraps an index below firstIndex to a huge number, so one comparison
    // rejects both ends. For example, firstIndex 1, count 10 and index 0 gives a difference far
    // past 10.
    if (index - firstIndex >= count) {
        throw OutOfIndexException();
    }
    return values[index - firstIndex];
}

CValue* CStaticFloatValueSet::getValueObject(unsigned index) {
    if (!holds(index)) {
        return nullptr;
    }
    valueObject.value = static_cast<float>(values[index - firstIndex]);
    return &valueObject;
}
