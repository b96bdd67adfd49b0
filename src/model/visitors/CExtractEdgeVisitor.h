#pragma once

#include "model/tree/CApplicationVisitor.h"

#include <cstdint>
#include <memory>
#include <vector>

class CBasicElementSet;
class CElementSet;

// Turns the free edges of the visible components (edges that exactly one element of the
// component uses) into rods numbered 1, 2, 3, ... over the whole walk: components in tree
// order, each component's edges in ascending (smaller, larger) node-id order. A free edge
// shared by two components becomes a rod for each.
class CExtractEdgeVisitor : public CApplicationVisitor {
public:
    CExtractEdgeVisitor();
    // The rods, when no group took them.
    ~CExtractEdgeVisitor();
    CExtractEdgeVisitor(const CExtractEdgeVisitor&) = delete;
    CExtractEdgeVisitor& operator=(const CExtractEdgeVisitor&) = delete;

    void visitComponent(CComponentEntity& component) override;
    void visitVisualVector(CEntityGroup&) override {}
    void visitBranchGroup(CBranchGroup& group) override;
    void visitContour(CEntityGroup&) override {}

    // The group "/EDGE/" owning the rods, with one component "/EDGE/" listing them; null
    // when no edge was kept. The caller owns it and adds it to the root group.
    std::unique_ptr<CBranchGroup> makeEdgeGroup();

    // The rods collected so far; null before the first kept edge and after makeEdgeGroup.
    const CBasicElementSet* resultSet() const { return result.get(); }
    unsigned nextRodId = 1;

private:
    void collectEdges(const CComponentEntity& component);
    void appendKeptEdges();

    std::unique_ptr<CBasicElementSet> result;
    // The element set of the component being visited; not owned.
    CElementSet* elementSet = nullptr;
    // One key per edge use, (smaller << 32) | larger: sorted, an edge's users lie side by
    // side and ascending keys are ascending (smaller, larger) pairs.
    std::vector<std::uint64_t> edges;
};
