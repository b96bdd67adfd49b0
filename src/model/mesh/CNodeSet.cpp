#include "model/mesh/CNodeSet.h"

#include <algorithm>
#include <cmath>
#include <compare>

CNode* CNodeSet::add(unsigned id, const CNode& node) {
    prepare(id);
    CNode* stored = storage.add(node);
    set(id, stored);
    return stored;
}

CNode* CNodeSet::remove(unsigned id) {
    CNode* node = find(id);
    if (node != nullptr) {
        node->flags &= static_cast<std::uint8_t>(~CNode::alive);
        set(id, nullptr);
    }
    return node;
}

void CNodeSet::clear() {
    deleteOctTree();
    storage.clear();
    CCollection<CNode*>::clear();
}

CNode* CNodeSet::findExtremeNode(const float direction[3]) {
    CNode* best = nullptr;
    double bestDot = 0.0;
    forEachNode([&](unsigned, CNode* node) {
        const double d = node->x * direction[0] + node->y * direction[1] + node->z * direction[2];
        if (best == nullptr || d < bestDot) {
            best = node;
            bestDot = d;
        }
    });
    return best;
}

CFloatBox CNodeSet::getBoundingBox() {
    bool first = true;
    forEachNode([&](unsigned, CNode* node) {
        if (first) {
            node->getBox(box);
            first = false;
        } else {
            box.extend(*node);
        }
    });
    return box;
}

void CNodeSet::setFlag2(bool on) {
    edits.touch();
    forEachNode([on](unsigned, CNode* node) {
        if (on) {
            node->flags |= CNode::mark;
        } else {
            node->flags &= static_cast<std::uint8_t>(~CNode::mark);
        }
    });
}

void CNodeSet::roundOff(float tolerance) {
    edits.touch();
    const double limit = tolerance;
    forEachNode([limit](unsigned, CNode* node) {
        for (double* v : {&node->x, &node->y, &node->z}) {
            if (std::fabs(*v) < limit) {
                *v = 0.0;
            }
        }
    });
}

namespace {

struct Registered {
    unsigned id;
    CNode* node;
};

// Position order by x, then y, then z. The weak order keeps the sort well defined when a
// coordinate is NaN, which a plain `<` would not.
bool positionBefore(const Registered& a, const Registered& b) {
    std::weak_ordering order = std::weak_order(a.node->x, b.node->x);
    if (order == 0) {
        order = std::weak_order(a.node->y, b.node->y);
    }
    if (order == 0) {
        order = std::weak_order(a.node->z, b.node->z);
    }
    return order < 0;
}

bool within(const CNode& n, const CNode& k, double tolerance) {
    return std::fabs(n.x - k.x) < tolerance && std::fabs(n.y - k.y) < tolerance &&
           std::fabs(n.z - k.z) < tolerance;
}

} // namespace

// Keyed by the registration ids, which every cell of the map (sized to the end id) covers;
// a record's own id may say anything. The map holds cells for the nodes alone, so a set
// numbered from millions on costs its nodes, not its largest id; it is filled in id order,
// which lays its cells out as the set's own, and only the merged ids are written again.
void CNodeSet::mergeCoincidentNodes(CIdMap& map, float tolerance) {
    if (lowest() == end()) {
        return;
    }
    map.resize(end());
    std::vector<Registered> sorted;
    forEachNode([&](unsigned id, CNode* node) {
        sorted.push_back({id, node});
        map[id] = id;
    });
    std::sort(sorted.begin(), sorted.end(), positionBefore);
    if (sorted.empty()) {
        return;
    }
    const Registered* kept = &sorted.front();
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        const Registered& n = sorted[i];
        if (within(*n.node, *kept->node, tolerance)) {
            map[n.id] = kept->id;
            remove(n.id);
        } else {
            kept = &n;
        }
    }
}

namespace {

// A node keeps an id of its own that differs from its registration only when added so.
void followRenumbering(CNode* node, unsigned oldId, unsigned newId) {
    if (node->id == oldId) {
        node->id = newId;
    }
}

} // namespace

void CNodeSet::renumber(std::vector<unsigned>* map) {
    compact(map, followRenumbering);
}

void CNodeSet::renumber(CIdMap& map) {
    compact(&map, followRenumbering);
}

CNodeSet* CNodeSet::clone() {
    auto* copy = new CNodeSet;
    forEachNode([copy](unsigned, CNode* node) { copy->add(node->id, *node); });
    return copy;
}
