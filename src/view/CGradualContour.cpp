#include "view/CGradualContour.h"

#include "foundation/CStaticMethod.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CComponentEntity.h"
#include "model/values/CFloatValueSet.h"
#include "model/values/CRuler.h"

void CGradualContour::build() {
    nodeColors = std::make_unique<CMultiListArray<float, 4>>();
    auto* faces = addChild(std::make_unique<CComponentEntity>(L"Contour"));
    faces->listed = false;
    faces->lit = false;
    for (const CComponentEntity* source : valuedSources) {
        faces->elementIds->insert(faces->elementIds->end(), source->elementIds->begin(),
                                  source->elementIds->end());
    }
    if (!valuedSources.empty()) {
        colorNodes();
    }
}

// Every node of the set is coloured, also those of no source: only the sources' faces use them.
// Without a valued source the table stays empty, so that no source shown in its own colours
// picks up colours at its nodes.
// Ids between the nodes are passed over, however far apart the nodes are numbered.
void CGradualContour::colorNodes() {
    baseNodeSet->forEachNode([this](unsigned id, CNode*) {
        double value = 0.0;
        COLORREF color = 0;
        if (!valueSet->getValue(id, value) || !ruler->getValueColor(value, color)) {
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
