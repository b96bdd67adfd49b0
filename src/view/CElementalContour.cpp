#include "view/CElementalContour.h"

#include "model/mesh/CElementSet.h"
#include "model/tree/CComponentEntity.h"
#include "model/values/CFloatValueSet.h"
#include "model/values/CRuler.h"

// An element that is missing, has no value or lies in no level is left out.
void CElementalContour::build() {
    makeLevelComponents(*ruler);
    for (const CComponentEntity* source : valuedSources) {
        for (unsigned id : *source->elementIds) {
            double value = 0.0;
            unsigned level = 0;
            if (baseElementSet->find(id) != nullptr && valueSet->getValue(id, value) &&
                ruler->valueToLevel(value, level)) {
                appendToLevel(level, id);
            }
        }
    }
}
