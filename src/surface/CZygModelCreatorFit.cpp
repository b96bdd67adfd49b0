#include "surface/CZygModelCreator.h"

#include "foundation/CFormatFloat.h"
#include "foundation/CPostMessage.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/values/CFloatValueSet.h"
#include "model/values/CValueSetCollection.h"
#include "numerics/CLeastSquaresPlane.h"

#include <cmath>

namespace {

// The lowest element of the set when it is a point cloud.
CPoints* pointCloudOf(CElementSet& elements) {
    CElement* first = nullptr;
    for (unsigned id = elements.lowest(); id < elements.end() && first == nullptr; ++id) {
        first = elements.at(id);
    }
    return dynamic_cast<CPoints*>(first);
}

// The i-th points of both clouds, when both are alive and lie at the same place: the two
// grids were walked alike, so they coincide unless a point had no data.
void pairPoints(const CPoints& center, CNodeSet& centerNodes, const CPoints& side,
                CNodeSet& sideNodes, CLeastSquaresPlane& plane) {
    const unsigned n = std::min(center.count, side.count);
    for (unsigned i = 0; i < n; ++i) {
        const CNode* c = centerNodes.find(center.nodes[i]);
        const CNode* s = sideNodes.find(side.nodes[i]);
        if (c != nullptr && s != nullptr && (c->flags & CNode::alive) != 0 &&
            (s->flags & CNode::alive) != 0 && c->x == s->x && c->y == s->y) {
            plane.items.push_back({c->x, c->y, c->z, s->z});
        }
    }
}

} // namespace

void CZygModelCreator::fitToCenter(CElementSet* centerElements, CNodeSet* centerNodes,
                                   CElementSet* sideElements, CNodeSet* sideNodes,
                                   CComponentEntity* sideMap) {
    if (centerElements == nullptr || centerNodes == nullptr || sideElements == nullptr ||
        sideNodes == nullptr || sideMap == nullptr || rootGroup == nullptr) {
        return;
    }
    const CPoints* center = pointCloudOf(*centerElements);
    const CPoints* side = pointCloudOf(*sideElements);
    if (center == nullptr || side == nullptr) {
        return;
    }
    CLeastSquaresPlane plane;
    pairPoints(*center, *centerNodes, *side, *sideNodes, plane);
    if (plane.items.empty()) {
        return;
    }
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    if (!plane.fit(a, b, c)) {
        messageSink->println(L"Error : the inspection points give fewer than three pairs off one "
                             L"line; the map is not moved.");
        return;
    }
    moveSideMap(*sideMap, a, b, c);
    messageSink->println(L"Correlation Coefficient");
    messageSink->println(L"  before : " + formatFloat.format(plane.correlationBefore));
    messageSink->println(L"  after  : " + formatFloat.format(plane.correlationAfter));
}

// Every node of the map's elements moves once by the plane; its height moves with it unless
// it is missing, or the height factor gives no way back from z.
void CZygModelCreator::moveSideMap(const CComponentEntity& sideMap, double a, double b, double c) {
    CNodeSet* nodes = rootGroup->nodeSet.get();
    CElementSet* elements = rootGroup->elementSet.get();
    if (nodes == nullptr || elements == nullptr) {
        return;
    }
    const CValueSetCollection* sets = rootGroup->ownValueSetCollection();
    auto* heights = dynamic_cast<CFloatValueSet*>(sets != nullptr ? sets->get(0) : nullptr);
    const bool moveHeights = magnificationZ != 0.0 && std::isfinite(magnificationZ);
    std::vector<bool> moved(nodes->end(), false);
    // The nodes move in place: what was drawn from them is drawn again.
    nodes->edits.touch();
    for (unsigned elementId : *sideMap.elementIds) {
        CElement* element = elements->find(elementId);
        for (unsigned i = 0; element != nullptr && i < element->nodeCount(); ++i) {
            const unsigned id = element->nodes[i];
            CNode* node = nodes->find(id);
            if (node == nullptr || moved[id]) {
                continue;
            }
            moved[id] = true;
            const double d = a * node->x + b * node->y + c;
            node->z += d;
            double value = 0.0;
            if (heights != nullptr && moveHeights && heights->getValue(id, value) &&
                !CFloatValueSet::isMissingValue(value)) {
                heights->setValue(id, value + d / magnificationZ);
            }
        }
    }
}
