#pragma once

#include "model/mesh/CBasicElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "support/Own.h"

#include <memory>

// Nine rods along x through the nodes x = 0.1, 0.2, ..., 0.9 and 10 (y = z = 0): nine nodes by
// the origin and one far out, so the node centroid lies near one end of the model.
inline std::unique_ptr<CModel> lopsidedRods() {
    auto model = std::make_unique<CModel>(L"lopsided");
    auto* nodes = new CNodeSet;
    auto* elements = new CBasicElementSet;
    auto* part = new CComponentEntity(1, L"rods");
    for (unsigned i = 1; i <= 10; ++i) {
        nodes->add(i, CNode(i, i == 10 ? 10.0 : 0.1 * i, 0.0, 0.0));
        if (i > 1) {
            elements->addRod(i, CRod(i, i - 1, i));
            part->elementIds->push_back(i);
        }
    }
    model->root->setNodeSet(own(nodes));
    model->root->setElementSet(own(elements));
    model->componentGroup->addChild(own(part));
    return model;
}
