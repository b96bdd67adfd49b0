#include "model/octree/COctTreeBuildVisitor.h"

#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/mesh/ElementGeometry.h"
#include "model/octree/COctTreeInsertVisitor.h"
#include "model/tree/CBranchGroup.h"

#include <cmath>
#include <cstdint>

namespace {

// The end the entries would have if their ids ran on from the lowest one without gaps: the
// depth follows how many items there are, so ids numbered in blocks (1.., 90000001..) do not
// deepen the tree, each level of which has eight times the leaves of the one above.
template <class Table> unsigned packedEnd(Table& table) {
    return table.lowest() + table.entryCount();
}

COctTreeSources sourcesOf(const CElementSet& elements, const CNodeSet& nodes) {
    return {elements.edits.stamp(), nodes.edits.stamp()};
}

} // namespace

int octTreeDepth(unsigned n) {
    const double tenths = n / 10.0;
    const long double levels = std::log(static_cast<long double>(tenths)) / std::log(10.0L);
    return levels < 1.0L ? 1 : static_cast<int>(levels);
}

bool COctTreeBuildVisitor::buildNodeOctTree(CNodeSet* set) {
    if (set == nullptr) {
        return false;
    }
    const CFloatBox box = set->getBoundingBox();
    const unsigned n = packedEnd(*set);
    if (n == 0) {
        return false;
    }
    COctTree* tree = set->createOctTree(octTreeDepth(n), box);
    COctTreeInsertVisitor insert;
    set->forEachNode([&](unsigned, CNode* node) {
        CFloatBox at;
        node->getBox(at);
        insert.setItem(node->x, node->y, node->z, at, reinterpret_cast<std::uintptr_t>(node));
        tree->accept(insert);
    });
    return true;
}

// An element whose box cannot be computed (its first node is missing) is inserted with
// the point box at its centroid, so it still lands in one leaf near its present nodes.
COctTree* COctTreeBuildVisitor::buildElementOctTree(CElementSet* elements, CNodeSet* nodes) {
    if (elements == nullptr || nodes == nullptr) {
        return nullptr;
    }
    const CFloatBox box = nodes->getBoundingBox();
    const unsigned n = packedEnd(*elements);
    if (n == 0) {
        return nullptr;
    }
    COctTree* tree = elements->createOctTree(octTreeDepth(n), box, sourcesOf(*elements, *nodes));
    COctTreeInsertVisitor insert;
    elements->forEachElement([&](unsigned id, CElement* element) {
        double centre[3] = {};
        elementCentroid(nodes, element, centre);
        CFloatBox itemBox;
        if (!elementBoundingBox(nodes, element, itemBox)) {
            itemBox.set(centre[0], centre[1], centre[2], centre[0], centre[1], centre[2]);
        }
        insert.setItem(centre[0], centre[1], centre[2], itemBox, id);
        tree->accept(insert);
    });
    return tree;
}

COctTree* COctTreeBuildVisitor::currentElementOctTree(CElementSet* elements, CNodeSet* nodes) {
    if (elements == nullptr || nodes == nullptr) {
        return nullptr;
    }
    if (COctTree* kept = elements->octTreeFrom(sourcesOf(*elements, *nodes))) {
        return kept;
    }
    return buildElementOctTree(elements, nodes);
}

void COctTreeBuildVisitor::visitBranchGroup(CBranchGroup& group) {
    if (group.nodeSet != nullptr) {
        buildNodeOctTree(group.nodeSet.get());
    }
    if (group.elementSet != nullptr) {
        if (CNodeSet* nodes = group.getNodeSet()) {
            buildElementOctTree(group.elementSet.get(), nodes);
        }
    }
    visitChildren(group, *this);
}
