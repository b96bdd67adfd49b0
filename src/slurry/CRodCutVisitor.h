#pragma once

#include "slurry/CRodNode.h"

class CNodeSet;

// Cuts the branches it visits (grooves) where they cross the cutter (a tree branch), so that
// the crossing tubes share a node. With createNodes it finds or makes that node and then cuts
// the cutter's own leaves at it with a second visitor that is given the node.
class CRodCutVisitor : public CRodVisitor {
public:
    CRodCutVisitor(CNodeSet* nodes, CRodNode* cutter, bool createNodes, unsigned givenNode = 0);

    void visitBranch(CRodBranch* branch) override;
    void visitLeaf(CRodLeaf* leaf) override;

    // Within this extension of either segment a crossing counts, and ends whose squared x-y
    // distance to it lies below it are taken as the crossing.
    static constexpr float tolerance = 0.2f;
    // A node of the cutter this near the crossing is shared instead of a new one.
    static constexpr double findRadius = 0.1;
    // Set on the nodes where two tubes were joined.
    static constexpr std::uint8_t joinedFlag = 0x10;

private:
    bool crosses(unsigned a, unsigned b, unsigned c, unsigned d, double out[3]) const;
    bool nearEnd(unsigned a, unsigned b, const double point[3], unsigned& out) const;
    // The node at which the leaf is split: an end near the crossing, a node of the cutter
    // near it, or a new node there. split becomes false where the leaf needs no split.
    unsigned meetingNode(CRodLeaf* leaf, const double crossing[3], bool& split);
    void splitLeaf(CRodLeaf* leaf, unsigned node);

    CNodeSet* nodes;
    CRodNode* cutter;
    CRodBranch* current = nullptr;
    bool createNodes;
    unsigned givenNode;
};
