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
    // Only where a node has no colour for want of a value are the elements looked at one by
    // one: drawn with the colour of the node before it, such an element would show colours
    // that no value of its own gives.
    const bool unvaluedNodes = colorNodes();
    for (const CComponentEntity* source : valuedSources) {
        if (!unvaluedNodes) {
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
// Without a valued source the table stays empty. A node without a value, or with a missing one,
// has no colour; the answer tells whether there is such a node. Ids between the nodes are
// passed over, however far apart the nodes are numbered.
bool CGradualContour::colorNodes() {
    bool unvalued = false;
    baseNodeSet->forEachNode([this, &unvalued](unsigned id, CNode*) {
        double value = 0.0;
        COLORREF color = 0;
        if (!valueSet->getValue(id, value) || CFloatValueSet::isMissingValue(value)) {
            unvalued = true;
            return;
        }
        if (!ruler->getValueColor(value, color)) {
            return;
        }
        float rgb[3];
        CStaticMethod::colorToRgb(static_cast<std::int32_t>(color), rgb);
        nodeColors->add(id, rgb[0]);
        nodeColors->add(id, rgb[1]);
        nodeColors->add(id, rgb[2]);
        nodeColors->add(id, 1.0F);
    });
    return unvalued;
}
