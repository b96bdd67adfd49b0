/*
 * Inline helpers for slurry tests that add a node to a model, read a rod's end nodes, count
 * elements or nodes by walking their sets, and fetch a named child of a group as a component.
 */
#pragma once

#include "model/mesh/CBasicElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"

#include <string>
#include <vector>

namespace slurry_test {

inline void addNode(CModel& model, unsigned id, double x, double y, double z = 0.0) {
    model.getNodeSet()->add(id, CNode(id, x, y, z));
}

// Returns an empty vector when no element has the id, and otherwise the first two node ids in
// stored order.
inline std::vector<unsigned> rodNodes(CModel& model, unsigned id) {
    const CElement* e = model.getElementSet()->find(id);
    if (e == nullptr) {
        return {};
    }
    return {e->nodes[0], e->nodes[1]};
}

inline unsigned elementCount(CModel& model) {
    unsigned n = 0;
    model.getElementSet()->forEachElement([&n](unsigned, CElement*) { ++n; });
    return n;
}

inline unsigned nodeCount(CModel& model) {
    unsigned n = 0;
    model.getNodeSet()->forEachNode([&n](unsigned, CNode*) { ++n; });
    return n;
}

inline CComponentEntity* childComponent(CEntityGroup* group, const std::wstring& name) {
    return dynamic_cast<CComponentEntity*>(group->findChildByName(name));
}

} // namespace slurry_test
