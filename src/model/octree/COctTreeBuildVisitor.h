#pragma once

#include "model/tree/CApplicationVisitor.h"

class CElementSet;
class CNodeSet;
class COctTree;

// Builds the octrees of every group's own node and element sets, groups before their
// children. Components and contours are not indexed. The two builds use nothing of the
// visitor object, so picking calls them on a visitor of its own.
class COctTreeBuildVisitor : public CApplicationVisitor {
public:
    void visitComponent(CComponentEntity&) override {}
    void visitVisualVector(CEntityGroup&) override {}
    void visitBranchGroup(CBranchGroup& group) override;
    void visitContour(CEntityGroup&) override {}

    // Replaces the node tree of the set; false for a missing set or one without ids.
    bool buildNodeOctTree(CNodeSet* set);
    // Replaces the element tree of the set, positions from the node set; null for a
    // missing set or one without ids. Every build starts from an empty tree, so building
    // twice never lists an element twice.
    COctTree* buildElementOctTree(CElementSet* elements, CNodeSet* nodes);
    // The element tree of the set as the two sets are now: the one kept with the set while
    // neither set changed since it was built, else a new one. Nodes moved in place (a resize,
    // a fit) or elements added after the build would leave a kept tree placing them where
    // they no longer are.
    COctTree* currentElementOctTree(CElementSet* elements, CNodeSet* nodes);
};

// One level per factor of ten of the end id n (one past the highest id, not the number of
// items): up to 999 one level, from 1,001 two, and so on; never below 1.
int octTreeDepth(unsigned n);
