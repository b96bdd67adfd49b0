#pragma once

#include "view/CProjectionVisitor.h"

#include <vector>

class CCapture;
class CElementSet;
class COctTreeLeaf;

// One octree leaf whose projected box holds the capture, with its window depth range.
struct CLeafItem {
    double zMax = 0.0;
    double zMin = 0.0;
    COctTreeLeaf* leaf = nullptr;
    CNodeSet* nodeSet = nullptr;
    CElementSet* elementSet = nullptr;
};

// Finds the element under a capture: every visible, pickable group with an element set of its
// own has its element octree searched (built on first use), keeping the leaves whose projected
// box holds the capture; then the leaves are searched for the element whose silhouette holds
// it and whose nearest node is nearest.
class CProjectOctTreePickupVisitor : public CProjectionVisitor {
public:
    // The capture takes its window point in the view's viewport.
    CProjectOctTreePickupVisitor(CCapture* capture, const GLViewState& view);

    void visitBranchGroup(CBranchGroup& group) override;
    void projectElement(const CElement&, CNodeSet&) override {}

    // The element set's buffered copy of the nearest element found, or null.
    CElement* pickNearest();

    CCapture* capture;
    std::vector<CLeafItem> leaves;
    // The element set the nearest element was found in: a model with parts of their own
    // numbers each part's elements from 1, so the element's id alone does not say.
    CElementSet* pickedSet = nullptr;

private:
    // Kept by id: a grid's element set makes each element on lookup in one scratch element,
    // which the next lookup overwrites.
    struct Candidate {
        bool found = false;
        unsigned id = 0;
        double nearDepth = 0.0;
        double farDepth = 0.0;
    };

    void searchOctTree(CBranchGroup& group);
    Candidate searchLeaf(const CLeafItem& item);
};
