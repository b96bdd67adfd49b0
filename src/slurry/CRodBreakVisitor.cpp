/*
 * Splits long leaves into pieces of about the segment length. countNodes uses the same breaks test
 * as the visits, so it predicts exactly how many nodes visiting will add. visitBranch descends
 * only into a branch that itself breaks and records it in current, so that visitLeaf can append
 * the new pieces to that branch. Each broken leaf keeps its start and ends at its first new node,
 * and a chain of new leaves carries on to the old end.
 */
#include "slurry/CRodBreakVisitor.h"

#include "model/mesh/CNodeSet.h"
#include "slurry/NextFreeId.h"

#include <cmath>

CRodBreakVisitor::CRodBreakVisitor(CNodeSet* nodes, double segmentLength)
    : nodes(nodes), segmentLength(segmentLength) {}

bool CRodBreakVisitor::segments(unsigned a, unsigned b, double& out) const {
    const CNode* na = nodes->find(a);
    const CNode* nb = nodes->find(b);
    if (na == nullptr || nb == nullptr) {
        return false;
    }
    const double dx = nb->x - na->x;
    const double dy = nb->y - na->y;
    const double dz = nb->z - na->z;
    // A length of 5 with a segment length of 2 gives 2.5 segments; callers truncate this to whole
    // pieces.
    out = std::sqrt(dx * dx + dy * dy + dz * dz) / segmentLength;
    // A NaN arises only from 0 divided by 0.
    return !std::isnan(out);
}

// The one test of whether a branch or leaf is broken, for the count and the visits alike. A
// segment length of 0 or below, or none at all, breaks nothing.
bool CRodBreakVisitor::breaks(unsigned a, unsigned b, double& out) const {
    return segmentLength > 0.0 && segments(a, b, out) && out >= 2.0;
}

double CRodBreakVisitor::countNodes(const RodBranchList& branches) const {
    double count = 0.0;
    for (const auto& branch : branches) {
        double pieces = 0.0;
        if (!breaks(branch->startNode, branch->endNode, pieces)) {
            continue;
        }
        for (std::size_t i = 0; i < branch->leaves.size(); ++i) {
            const CRodLeaf* leaf = branch->leafAt(i);
            if (breaks(leaf->startNode, leaf->endNode, pieces)) {
                // A leaf of k whole segments gains k - 1 inner nodes: 3.7 segments give 3 pieces
                // and 2 new nodes.
                count += std::trunc(pieces) - 1.0;
            }
        }
    }
    return count;
}

void CRodBreakVisitor::visitBranch(CRodBranch* branch) {
    double count = 0.0;
    if (!breaks(branch->startNode, branch->endNode, count)) {
        return;
    }
    current = branch;
    // n is taken before the loop, so the leaves that visitLeaf appends are not visited and broken
    // again.
    const std::size_t n = branch->leaves.size();
    for (std::size_t i = 0; i < n; ++i) {
        branch->leafAt(i)->accept(*this);
    }
}

// The inner nodes are kept at single precision, where the network was designed.
void CRodBreakVisitor::visitLeaf(CRodLeaf* leaf) {
    double count = 0.0;
    if (!breaks(leaf->startNode, leaf->endNode, count)) {
        return;
    }
    // Node j lies j/k of the way from start to end in x and y, with z set to 0: k = 3 puts nodes
    // at 1/3 and 2/3.
    const double k = std::trunc(count);
    const CNode p0 = *nodes->find(leaf->startNode);
    const CNode p1 = *nodes->find(leaf->endNode);
    const auto at = [&](double j) {
        return CNode(0, static_cast<float>(p0.x + (p1.x - p0.x) / k * j),
                     static_cast<float>(p0.y + (p1.y - p0.y) / k * j), 0.0);
    };
    unsigned e = nextFreeId(*nodes);
    nodes->add(e, CNode(e, at(1.0)));
    made += static_cast<unsigned long long>(k) - 1;
    const unsigned oldEnd = leaf->endNode;
    // The leaf itself becomes the first piece. With k = 2 the loop is empty, and the single new
    // node splits the leaf in two.
    leaf->endNode = e;
    for (double j = 2.0; j <= k - 1.0; j += 1.0) {
        nodes->add(e + 1, CNode(e + 1, at(j)));
        current->addLeaf(e, e + 1);
        ++e;
    }
    // The last new node is joined back to the leaf's old end.
    current->addLeaf(e, oldEnd);
}
