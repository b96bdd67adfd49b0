/*
 * Searches a rod tree for a node within a radius of a point in 3D. visitBranch tests the branch
 * start and stops there on success; otherwise it visits each leaf, and any leaf end within reach
 * overwrites the result.
 */
#include "slurry/CRodFindNodeVisitor.h"

#include "model/mesh/CNodeSet.h"

#include <cmath>

CRodFindNodeVisitor::CRodFindNodeVisitor(CNodeSet* nodes, const double point[3], double radius)
    : nodes(nodes), target{point[0], point[1], point[2]}, radius(radius) {}

bool CRodFindNodeVisitor::isNear(unsigned nodeId) const {
    const CNode* node = nodes->find(nodeId);
    if (node == nullptr) {
        return false;
    }
    const double dx = node->x - target[0];
    const double dy = node->y - target[1];
    const double dz = node->z - target[2];
    // The test is strict: a node at exactly the radius is not near.
    return std::sqrt(dx * dx + dy * dy + dz * dz) < radius;
}

void CRodFindNodeVisitor::visitBranch(CRodBranch* branch) {
    if (isNear(branch->startNode)) {
        found = true;
        foundNode = branch->startNode;
        return;
    }
    for (std::size_t i = 0; i < branch->leaves.size(); ++i) {
        branch->leafAt(i)->accept(*this);
    }
}

void CRodFindNodeVisitor::visitLeaf(CRodLeaf* leaf) {
    if (isNear(leaf->endNode)) {
        found = true;
        foundNode = leaf->endNode;
    }
}
