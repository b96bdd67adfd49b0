/*
 * Collects one packed key per edge use of each visible component's elements, sorts the keys, and
 * turns each key that occurs once into a rod in a shared element set. The key list is cleared
 * between components, so an edge is judged free within one component only. Rod ids and the result
 * set carry on across the whole walk. After the walk, makeEdgeGroup hands the set to a new group.
 */
#include "model/visitors/CExtractEdgeVisitor.h"

#include "model/mesh/CBasicElementSet.h"
#include "model/mesh/CEdgeItem.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"

#include <algorithm>

namespace {

std::uint64_t packed(const CEdgeKey& key) {
    // The first id fills the upper 32 bits and the second the lower ones, so key (3, 7) becomes 3
    // * 2^32 + 7; numeric order is then order by first id, then by second.
    return (static_cast<std::uint64_t>(key.first) << 32) | key.second;
}

} // namespace

CExtractEdgeVisitor::CExtractEdgeVisitor() = default;

CExtractEdgeVisitor::~CExtractEdgeVisitor() = default;

void CExtractEdgeVisitor::visitBranchGroup(CBranchGroup& group) {
    visitChildren(group, *this);
}

// The elements come from the component's parent chain: a set of the component's own is
// not used.
void CExtractEdgeVisitor::visitComponent(CComponentEntity& component) {
    if (!component.isVisible() || component.parent == nullptr) {
        return;
    }
    const CEntityNode* parent = component.parent;
    elementSet = parent->getElementSet();
    edges.clear();
    collectEdges(component);
    appendKeptEdges();
}

// An element listed twice uses each of its edges twice, so none of them is free.
void CExtractEdgeVisitor::collectEdges(const CComponentEntity& component) {
    if (elementSet == nullptr) {
        return;
    }
    for (unsigned id : *component.elementIds) {
        const CElement* element = elementSet->find(id);
        if (element == nullptr) {
            continue;
        }
        const unsigned count = element->edgeCount();
        for (unsigned i = 0; i < count; ++i) {
            unsigned a = 0;
            unsigned b = 0;
            if (element->getEdge(i, a, b)) {
                edges.push_back(packed(CEdgeKey(a, b)));
            }
        }
    }
}

// An edge is kept when exactly one element uses it.
void CExtractEdgeVisitor::appendKeptEdges() {
    // Sorting puts equal keys side by side: for keys 5, 9, 9, 12 the runs have lengths 1, 2 and 1,
    // so the edges of 5 and 12 become rods and the edge of 9 does not.
    std::sort(edges.begin(), edges.end());
    for (std::size_t i = 0; i < edges.size();) {
        std::size_t next = i + 1;
        while (next < edges.size() && edges[next] == edges[i]) {
            ++next;
        }
        if (next == i + 1) {
            if (!result) {
                result = std::make_unique<CBasicElementSet>();
            }
            const auto first = static_cast<unsigned>(edges[i] >> 32);
            const auto second = static_cast<unsigned>(edges[i]);
            result->addRod(nextRodId, CRod(nextRodId, 0, first, second));
            ++nextRodId;
        }
        i = next;
    }
}

std::unique_ptr<CBranchGroup> CExtractEdgeVisitor::makeEdgeGroup() {
    if (!result) {
        return nullptr;
    }
    auto group = std::make_unique<CBranchGroup>(0, L"/EDGE/");
    group->setElementSet(std::move(result));
    auto* component = group->addChild(std::make_unique<CComponentEntity>(0, L"/EDGE/"));
    component->lit = false;
    // Rods were numbered from 1 with no gaps, so this lists every rod the walk made.
    for (unsigned id = 1; id < nextRodId; ++id) {
        component->elementIds->push_back(id);
    }
    return group;
}
