/*
 * Stores values in pages made only as indexes are written. The written range (lowest to end)
 * decides which reads succeed, while the base class keeps the first index and the running
 * extremes.
 */
#include "model/values/CAutoFloatValueSet.h"

#include <new>

void CAutoFloatValueSet::clear() {
    values.reset(0);
    end = 0;
    empty = true;
}

void CAutoFloatValueSet::setValue(unsigned index, double value) {
    // Checked before storing, so a refused index leaves end, lowest and the extremes untouched.
    if (index >= idTableLimit) {
        throwBeyondTableLimit(index);
    }
    try {
        values.store(index, value);
    } catch (const std::bad_alloc&) {
        throwTableMemory(index);
    }
    if (index >= end) {
        end = index + 1;
    }
    // Example: writing 5 and then 3 gives end 6, lowest 3 and firstIndex 3.
    if (empty || index < lowest) {
        lowest = index;
    }
    empty = false;
    const bool wasFirst = firstValuePending;
    trackExtremes(firstValuePending, value);
    if (wasFirst || index < firstIndex) {
        firstIndex = index;
    }
}

bool CAutoFloatValueSet::getValue(unsigned index, double& out) const {
    if (index < lowest || index >= end) {
        return false;
    }
    out = values.get(index);
    return true;
}
