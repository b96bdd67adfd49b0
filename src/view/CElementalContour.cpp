#include "view/CElementalContour.h"

#include "model/mesh/CElementSet.h"
#include "model/tree/CComponentEntity.h"
#include "model/values/CFloatValueSet.h"
#include "model/values/CRuler.h"

#include <vector>

// An element that is missing or lies in no level is left out; one that has no value, or a
// missing one, is drawn in its source's own look.
void CElementalContour::build() {
    makeLevelComponents(*ruler);
    for (const CComponentEntity* source : valuedSources) {
        std::vector<unsigned> unvalued;
        for (unsigned id : *source->elementIds) {
            double value = 0.0;
            unsigned level = 0;
            if (baseElementSet->find(id) == nullptr) {
                continue;
            }
            if (!valueSet->getValue(id, value) || CFloatValueSet::isMissingValue(value)) {
                unvalued.push_back(id);
            } else if (ruler->valueToLevel(value, level)) {
                appendToLevel(level, id);
            }
        }
        addUnvalued(*source, unvalued);
    }
}
