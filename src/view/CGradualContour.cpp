#include "view/CGradualContour.h"

#include "foundation/CStaticMethod.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CComponentEntity.h"
#include "model/values/CFloatValueSet.h"
#include "model/values/CRuler.h"

#include <vector>

void CGradualContour::build() {
    nodeColors = std::make_unique<CMultiListArray<float, 4>>();
    auto* contour = addChild(std::make_unique<CComponentEntity>(L"Contour"));
    contour->listed = false;
    contour->lit = false;
    faces = contour;
    if (valuedSources.empty()) {
        return;
    }
    colorNodes();
    // Only a set that holds the missing mark needs its elements looked at one by one.
    const bool marked = valueSet->getMissingCount() != 0;
    for (const CComponentEntity* source : valuedSources) {
        if (!marked) {
            contour->elementIds->insert(contour->elementIds->end(), source->elementIds->begin(),
                                        source->elementIds->end());
            continue;
        }
        std::vector<unsigned> unvalued;
        for (unsigned id : *source->elementIds) {
            const CElement* element = baseElementSet->find(id);
            if (element != nullptr && lacksNodeValue(*element)) {
                unvalued.push_back(id);
            } else {
                contour->elementIds->push_back(id);
            }
        }
        addUnvalued(*source, unvalued);
    }
}

// Every node of the set is coloured, also those of no source: only the sources' faces use them.
// Without a valued source the table stays empty. A node whose value is missing has no colour.
// Ids between the nodes are passed over, however far apart the nodes are numbered.
void CGradualContour::colorNodes() {
    baseNodeSet->forEachNode([this](unsigned id, CNode*) {
        double value = 0.0;
        COLORREF color = 0;
        if (!valueSet->getValue(id, value) || CFloatValueSet::isMissingValue(value) ||
            !ruler->getValueColor(value, color)) {
            return;
        }
        float rgb[3];
        CStaticMethod::colorToRgb(static_cast<std::int32_t>(color), rgb);
        nodeColors->add(id, rgb[0]);
        nodeColors->add(id, rgb[1]);
        nodeColors->add(id, rgb[2]);
        nodeColors->add(id, 1.0F);
    });
}
