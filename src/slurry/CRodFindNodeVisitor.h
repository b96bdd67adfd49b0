#pragma once

#include "slurry/CRodNode.h"

class CNodeSet;

// Looks along a rod tree for a node near a point: the branch's start, else the end of any of
// its leaves (the last leaf that qualifies wins).
class CRodFindNodeVisitor : public CRodVisitor {
public:
    CRodFindNodeVisitor(CNodeSet* nodes, const double target[3], double radius = 0.1);

    void visitBranch(CRodBranch* branch) override;
    void visitLeaf(CRodLeaf* leaf) override;

    bool found = false;
    unsigned foundNode = 0;

private:
    // A node the set does not hold is never near.
    bool isNear(unsigned nodeId) const;

    CNodeSet* nodes;
    double target[3];
    double radius;
};
