#include "model/values/CAutoFloatValueSet.h"

void CAutoFloatValueSet::setValue(unsigned index, double value) {
    values.set(index, value);
    const bool wasFirst = firstValuePending;
    trackExtremes(firstValuePending, value);
    if (wasFirst || index < firstIndex) {
        firstIndex = index;
    }
}

bool CAutoFloatValueSet::getValue(unsigned index, double& out) const {
    if (index < values.lowest() || index >= values.count()) {
        return false;
    }
    out = values.get(index);
    return true;
}
