/*
 * Cuts the leaves of visited branches where the cutter crosses them. visitBranch records which
 * cutter end lies at the crossing, then visits the leaves from last to first. visitLeaf finds or
 * makes the meeting node, and runs a second, non-creating visitor that has the leaf as its cutter,
 * so the cutter's own leaves are split at that same node. It then splits the leaf and flags the
 * node as joined. current carries the branch into meetingNode and splitLeaf.
 */
#include "slurry/CRodCutVisitor.h"

#include "model/mesh/CNodeSet.h"
#include "numerics/CGeometryTool.h"
#include "slurry/CRodFindNodeVisitor.h"
#include "slurry/NextFreeId.h"

namespace {

Point3<double> positionOf(const CNode& node) {
    return Point3<double>(node.x, node.y, node.z);
}

} // namespace

CRodCutVisitor::CRodCutVisitor(CNodeSet* nodes, CRodNode* cutter, bool createNodes,
                               unsigned givenNode)
    : nodes(nodes), cutter(cutter), createNodes(createNodes), givenNode(givenNode) {}

bool CRodCutVisitor::crosses(unsigned a, unsigned b, unsigned c, unsigned d, double out[3]) const {
    const CNode* na = nodes->find(a);
    const CNode* nb = nodes->find(b);
    const CNode* nc = nodes->find(c);
    const CNode* nd = nodes->find(d);
    if (na == nullptr || nb == nullptr || nc == nullptr || nd == nullptr) {
        return false;
    }
    return CGeometryTool::intersectExtendedSegments(
        positionOf(*na), positionOf(*nb), positionOf(*nc), positionOf(*nd), out, tolerance);
}

// The distance is taken in single precision, as the crossing tolerance is.
bool CRodCutVisitor::nearEnd(unsigned a, unsigned b, const double point[3], unsigned& out) const {
    const CNode* na = nodes->find(a);
    const CNode* nb = nodes->find(b);
    if (na == nullptr || nb == nullptr) {
        return false;
    }
    const auto near = [point](const CNode& n) {
        const float dx = static_cast<float>(n.x - point[0]);
        const float dy = static_cast<float>(n.y - point[1]);
        // The squared distance is compared with the tolerance directly, so ends within about 0.447
        // count as near.
        return dx * dx + dy * dy < tolerance;
    };
    // The start is tested first, so when both ends are near the start is reported.
    if (near(*na)) {
        out = a;
        return true;
    }
    if (near(*nb)) {
        out = b;
        return true;
    }
    return false;
}

void CRodCutVisitor::visitBranch(CRodBranch* branch) {
    current = branch;
    double crossing[3];
    if (!crosses(cutter->startNode, cutter->endNode, branch->startNode, branch->endNode,
                 crossing)) {
        return;
    }
    unsigned end = 0;
    // opensIntoNothing in the element builder later reads these hit flags.
    if (nearEnd(cutter->startNode, cutter->endNode, crossing, end)) {
        if (end == cutter->startNode) {
            cutter->startHit = true;
        } else {
            cutter->endHit = true;
        }
    }
    // From the last leaf back: the pieces a split appends are not visited again.
    for (std::size_t i = branch->leaves.size(); i-- > 0;) {
        branch->leafAt(i)->accept(*this);
    }
}

unsigned CRodCutVisitor::meetingNode(CRodLeaf* leaf, const double crossing[3], bool& split) {
    // The id is taken first, but a node is added under it only when no existing node serves.
    const unsigned fresh = nextFreeId(*nodes);
    unsigned c = 0;
    unsigned l = 0;
    const bool nearCutterEnd = nearEnd(cutter->startNode, cutter->endNode, crossing, c);
    const bool nearLeafEnd = nearEnd(leaf->startNode, leaf->endNode, crossing, l);
    // Near both: the leaf's end is renamed to the cutter's end throughout the branch, so there is
    // no split and no new node.
    if (nearCutterEnd && nearLeafEnd) {
        current->replaceNode(l, c);
        split = false;
        return c;
    }
    // Near only a cutter end: the leaf is still split there.
    if (nearCutterEnd) {
        return c;
    }
    if (nearLeafEnd) {
        split = false;
        return l;
    }
    // A cutter node within findRadius in 3D is shared before a new node is made.
    CRodFindNodeVisitor finder(nodes, crossing, findRadius);
    cutter->accept(finder);
    if (finder.found) {
        return finder.foundNode;
    }
    nodes->add(fresh, CNode(fresh, crossing[0], crossing[1], crossing[2]));
    return fresh;
}

void CRodCutVisitor::visitLeaf(CRodLeaf* leaf) {
    double crossing[3];
    if (!crosses(cutter->startNode, cutter->endNode, leaf->startNode, leaf->endNode, crossing)) {
        return;
    }
    bool split = true;
    unsigned node = givenNode;
    if (createNodes) {
        node = meetingNode(leaf, crossing, split);
        CRodCutVisitor back(nodes, leaf, false, node);
        cutter->accept(back);
    }
    // A node that is already an end of the leaf needs no split.
    if (split && node != leaf->startNode && node != leaf->endNode) {
        splitLeaf(leaf, node);
    }
    if (CNode* joined = nodes->find(node)) {
        joined->flags |= joinedFlag;
    }
}

void CRodCutVisitor::splitLeaf(CRodLeaf* leaf, unsigned node) {
    // The piece after the node takes the old end and its open flag; the leaf keeps its start and
    // ends, closed, at the node.
    CRodLeaf* piece = current->addLeaf(node, leaf->endNode);
    piece->openEnd = leaf->openEnd;
    leaf->endNode = node;
    leaf->openEnd = false;
}
