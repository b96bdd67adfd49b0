#pragma once

#include "slurry/CRodNode.h"

class CNodeSet;

// Breaks the leaves of long branches into pieces of about the segment length, on new nodes
// in the plane z = 0. A branch or leaf shorter than two segments stays whole.
class CRodBreakVisitor : public CRodVisitor {
public:
    CRodBreakVisitor(CNodeSet* nodes, double segmentLength);

    void visitBranch(CRodBranch* branch) override;
    void visitLeaf(CRodLeaf* leaf) override;

    // More pieces than this from one leaf can only come of a division size that makes no
    // sense for the network; such a leaf stays whole.
    static constexpr double maxPieces = 1.0e6;

private:
    // The length between two nodes in segments; false when a node is missing or the count
    // is no usable number.
    bool segments(unsigned a, unsigned b, double& out) const;

    CNodeSet* nodes;
    CRodBranch* current = nullptr;
    double segmentLength;
};
