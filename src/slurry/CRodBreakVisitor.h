#pragma once

#include "slurry/CRodNode.h"

class CNodeSet;

// Breaks the leaves of long branches into pieces of about the segment length, on new nodes
// in the plane z = 0. A branch or leaf shorter than two segments stays whole, and a segment
// length of 0 or below breaks nothing. The visit makes every node it counts, however many:
// callers count first and refuse a count that no model can hold.
class CRodBreakVisitor : public CRodVisitor {
public:
    CRodBreakVisitor(CNodeSet* nodes, double segmentLength);

    void visitBranch(CRodBranch* branch) override;
    void visitLeaf(CRodLeaf* leaf) override;

    // The nodes that visiting the branches would make, in floating point so that a segment
    // length near 0 gives a huge count, or an infinite one, rather than a wrapped one.
    double countNodes(const RodBranchList& branches) const;
    // The nodes made by the visits so far.
    unsigned long long madeNodes() const { return made; }

private:
    // The length between two nodes in segments; false when a node is missing or the count
    // is no number (a length and a segment length of 0).
    bool segments(unsigned a, unsigned b, double& out) const;
    // The count of a branch or leaf that is broken: at least two segments of a positive
    // segment length.
    bool breaks(unsigned a, unsigned b, double& out) const;

    CNodeSet* nodes;
    CRodBranch* current = nullptr;
    double segmentLength;
    unsigned long long made = 0;
};
