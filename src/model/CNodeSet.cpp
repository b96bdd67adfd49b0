/*
 * Node records are copied into a storage array and registered under ids in the inherited table.
 * remove only unregisters a node and clears its alive flag; the record stays in storage.
 * mergeCoincidentNodes sorts the nodes by position, folds nodes close to a kept node onto it, and
 * fills an old-to-new map. renumber then compacts the ids.
 */
#include "model/CNodeSet.h"

#include <algorithm>
#include <cmath>
#include <compare>

CNode* CNodeSet::add(unsigned id, const CNode& node) {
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
    storage.clear();
    CCollection<CNode*>::clear();
}

CNode* CNodeSet::findExtremeNode(const float direction[3]) {
    CNode* best = nullptr;
    double bestDot = 0.0;
    forEachNode([&](unsigned, CNode* node) {
        const double d = node->x * direction[0] + node->y * direction[1] + node->z * direction[2];
        // The first node always wins, so bestDot's start value is never compared. The result has
        // the smallest projection: direction (1,0,0) picks the least x, and an empty set gives
        // null.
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
            // The box member is reset from the first node, then widened; with no nodes it is
            // returned as it stood.
            node->getBox(box);
            first = false;
        } else {
            box.extend(*node);
        }
    });
    return box;
}

void CNodeSet::setFlag2(bool on) {
    forEachNode([on](unsigned, CNode* node) {
        if (on) {
            node->flags |= CNode::mark;
        } else {
            node->flags &= static_cast<std::uint8_t>(~CNode::mark);
        }
    });
}

void CNodeSet::roundOff(float tolerance) {
    const double limit = tolerance;
    forEachNode([limit](unsigned, CNode* node) {
        for (double* v : {&node->x, &node->y, &node->z}) {
            // With tolerance 0.001, a coordinate of 0.0004 becomes 0 while 0.001 stays.
            if (std::fabs(*v) < limit) {
                *v = 0.0;
            }
        }
    });
}

namespace {

// Position order by x, then y, then z. The weak order keeps the sort well defined when a
// coordinate is NaN, which a plain `<` would not.
bool positionBefore(const CNode* a, const CNode* b) {
    std::weak_ordering order = std::weak_order(a->x, b->x);
    if (order == 0) {
        order = std::weak_order(a->y, b->y);
    }
    if (order == 0) {
        order = std::weak_order(a->z, b->z);
    }
    return order < 0;
}

// The map is indexed by the records' own ids, which equal their registration ids in every
// set the readers fill; a record that says otherwise still gets a cell.
unsigned& entry(std::vector<unsigned>& map, unsigned id) {
    if (id >= map.size()) {
        map.resize(static_cast<std::size_t>(id) + 1, 0);
    }
    return map[id];
}

bool within(const CNode& n, const CNode& k, double tolerance) {
    return std::fabs(n.x - k.x) < tolerance && std::fabs(n.y - k.y) < tolerance &&
           std::fabs(n.z - k.z) < tolerance;
}

} // namespace

void CNodeSet::mergeCoincidentNodes(std::vector<unsigned>& map, float tolerance) {
    if (lowest() == end()) {
        return;
    }
    std::vector<CNode*> sorted;
    forEachNode([&](unsigned, CNode* node) { sorted.push_back(node); });
    std::sort(sorted.begin(), sorted.end(), positionBefore);
    // Sizing the map to end() first means entry resizes only for a record id at or past it.
    map.resize(end(), 0);
    if (sorted.empty()) {
        return;
    }
    const CNode* kept = sorted.front();
    entry(map, kept->id) = kept->id;
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        CNode* node = sorted[i];
        // Each node is compared with the kept node, not the previous one: with tolerance 1, x of
        // 0, 0.6 and 1.2 maps to 0, 0 and 1.2 kept.
        if (within(*node, *kept, tolerance)) {
            entry(map, node->id) = kept->id;
            remove(node->id);
        } else {
            entry(map, node->id) = node->id;
            kept = node;
        }
    }
}

void CNodeSet::renumber(std::vector<unsigned>* map) {
    compact(map, [](CNode* node, unsigned oldId, unsigned newId) {
        // Only a node whose id equals its old slot is renumbered; a record with a different id
        // keeps it.
        if (node->id == oldId) {
            node->id = newId;
        }
    });
}

CNodeSet* CNodeSet::clone() {
    auto* copy = new CNodeSet;
    // Each record goes into the copy's own storage under the record's id, not the id it was
    // registered under.
    forEachNode([copy](unsigned, CNode* node) { copy->add(node->id, *node); });
    return copy;
}
