#pragma once

#include "model/tree/CApplicationVisitor.h"

#include <string>

class CElementSet;
class CNodeSet;
#include <vector>

// One component met by the status walk.
struct CStatusItem {
    std::wstring name;
    unsigned elementCount = 0;
    int id = 0;
};

// Adds up the nodes and elements of the node and element sets of the root and of every branch
// group reached from it through branch groups; components, contours and vector groups are not
// entered, so sets they carry are not counted. Components met on the way are listed.
class CStatusVisitor : public CApplicationVisitor {
public:
    void visitComponent(CComponentEntity& component) override;
    void visitVisualVector(CEntityGroup&) override {}
    void visitBranchGroup(CBranchGroup& group) override { addSetCounts(group); }
    void visitContour(CEntityGroup&) override {}

    void addSetCounts(CBranchGroup& group);

    unsigned nodeCount = 0;
    unsigned elementCount = 0;
    // Counted elements with a corner their group's node set does not hold: they stay in the
    // model but cannot be drawn.
    unsigned missingNodeElements = 0;
    std::vector<CStatusItem> items;

private:
    void countMissingNodes(CElementSet& elements, CNodeSet* nodes);
};
