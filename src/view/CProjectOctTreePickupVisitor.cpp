#include "view/CProjectOctTreePickupVisitor.h"

#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/octree/COctTree.h"
#include "model/octree/COctTreeBuildVisitor.h"
#include "model/tree/CBranchGroup.h"
#include "view/CSilhouette.h"

namespace {

// Walks an element octree: branches whose projected box rectangle holds the capture are
// entered, leaves whose projected box hull holds it are kept.
class CProjectOctTreePickupInternalVisitor : public COctTreeVisitor {
public:
    CProjectOctTreePickupInternalVisitor(const CCapture& capture, const GLViewState& state,
                                         CNodeSet* nodeSet, CElementSet* elementSet,
                                         std::vector<CLeafItem>& leaves)
        : capture(capture), state(state), nodeSet(nodeSet), elementSet(elementSet), leaves(leaves) {
    }

    void visitBranch(COctTreeBranch* branch) override {
        CSilhouette s;
        silhouetteOfBox(state, branch, s);
        if (!capture.inBox(s)) {
            return;
        }
        for (int i = 0; i < 8; ++i) {
            if (COctTreeNode* child = branch->child(i)) {
                child->accept(*this);
            }
        }
    }

    void visitLeaf(COctTreeLeaf* leaf) override {
        CSilhouette s;
        silhouetteOfBox(state, leaf, s);
        if (capture.inBox(s) && capture.inHull(s)) {
            leaves.push_back({s.zMax, s.zMin, leaf, nodeSet, elementSet});
        }
    }

private:
    const CCapture& capture;
    const GLViewState& state;
    CNodeSet* nodeSet;
    CElementSet* elementSet;
    std::vector<CLeafItem>& leaves;
};

} // namespace

CProjectOctTreePickupVisitor::CProjectOctTreePickupVisitor(CCapture* capture,
                                                           const GLViewState& view)
    : CProjectionVisitor(view), capture(capture) {
    capture->viewState = &viewState;
    capture->init();
}

// A hidden group, or one whose components are not to be picked, is not searched at all.
void CProjectOctTreePickupVisitor::visitBranchGroup(CBranchGroup& group) {
    if (!group.isVisible() || !group.pickable) {
        return;
    }
    searchOctTree(group);
    visitChildren(group, *this);
}

void CProjectOctTreePickupVisitor::searchOctTree(CBranchGroup& group) {
    CElementSet* elementSet = group.elementSet.get();
    CNodeSet* nodeSet = group.getNodeSet();
    if (elementSet == nullptr) {
        return;
    }
    // The tree of an earlier pick is rebuilt once the nodes have moved since (a resize, a fit)
    // or elements were added: the pick finds what is drawn where it is drawn.
    COctTree* tree = COctTreeBuildVisitor().currentElementOctTree(elementSet, nodeSet);
    if (tree != nullptr) {
        CProjectOctTreePickupInternalVisitor search(*capture, viewState, nodeSet, elementSet,
                                                    leaves);
        tree->accept(search);
    }
}

// A leaf is searched while nothing is found, or when its nearest corner is nearer than the far
// depth of the element found last; depths compare strictly, so the first met wins a tie.
CElement* CProjectOctTreePickupVisitor::pickNearest() {
    Candidate winner;
    double farDepth = 0.0;
    CElementSet* winnerSet = nullptr;
    for (const CLeafItem& item : leaves) {
        if (winner.found && !(item.zMin < farDepth)) {
            continue;
        }
        const Candidate found = searchLeaf(item);
        if (!found.found) {
            continue;
        }
        farDepth = found.farDepth;
        if (!winner.found || found.nearDepth < winner.nearDepth) {
            winner = found;
            winnerSet = item.elementSet;
        }
    }
    CElement* element = winner.found ? winnerSet->find(winner.id) : nullptr;
    if (element == nullptr) {
        return nullptr;
    }
    pickedSet = winnerSet;
    winnerSet->bufferElement(*element);
    return winnerSet->getBufferedElement();
}

CProjectOctTreePickupVisitor::Candidate
CProjectOctTreePickupVisitor::searchLeaf(const CLeafItem& item) {
    Candidate candidate;
    CSilhouette s;
    for (std::uintptr_t id : item.leaf->items) {
        CElement* element = item.elementSet->find(static_cast<unsigned>(id));
        if (element == nullptr || (element->flags & CElement::shown) == 0) {
            continue;
        }
        silhouetteOfElement(viewState, element, item.nodeSet, s);
        if (candidate.found && !(s.zMin < candidate.nearDepth)) {
            continue;
        }
        if (capture->inBox(s) && capture->inHull(s)) {
            candidate = {true, static_cast<unsigned>(id), s.zMin, s.zMax};
        }
    }
    return candidate;
}
