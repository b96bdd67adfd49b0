/*
 * Adds, removes, renumbers and edits the set's elements. An add copies the element into its
 * class's store, marks whatever the id held before as dead, then registers the copy under the id.
 * A removal clears the live flag and unregisters the element, leaving the copy in its store.
 * Renumbering, flag changes and the degenerate sweep all walk forEachElement, and
 * removeUnreferencedNodes runs a mark-and-remove pass over a node set.
 */
#include "model/mesh/CBasicElementSet.h"

#include "model/mesh/CNodeSet.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// A polyhedron's faces go with its nodes, when the nodes are the ones it gives and one zone
// holds both. Faces that do not fit are left out alone: the cell keeps its nodes, and is drawn
// as their polygon.
CPolygon* CBasicElementSet::addPolygon(unsigned id, const CPolygon& e, unsigned n) {
    prepare(id);
    const bool given = e.nodes != nullptr && e.count == n;
    // The faces are kept only when the nodes are given and the whole run fits below the pool's
    // block size. The sum is taken in 64 bits so it cannot wrap. With n = 6 and 20 face words the
    // zone is 26 cells when 26 is below the block size, else 6.
    const bool facesFit = given && std::uint64_t{n} + e.faceWords < nodePool.blockSize();
    const unsigned faceWords = facesFit ? e.faceWords : 0;
    unsigned* zone = nodePool.addRun(n + faceWords);
    CPolygon* stored = polygons.add(e);
    // The earlier holder of the id is marked dead only after the pool and the store have taken the
    // new polygon, so if either throws, that holder stays live.
    displace(id);
    stored->set(n, zone);
    if (given) {
        std::copy_n(e.nodes, n + faceWords, zone);
        stored->faceWords = faceWords;
    }
    set(id, stored);
    return stored;
}

void CBasicElementSet::displace(unsigned id) {
    if (CElement* earlier = entry(id))
        earlier->flags &= static_cast<std::uint8_t>(~CElement::live);
}

// Returns the element, which is still in its store, or null when the id holds none; nothing is
// freed.
CElement* CBasicElementSet::remove(unsigned id) {
    CElement* element = find(id);
    if (element != nullptr) {
        element->flags &= static_cast<std::uint8_t>(~CElement::live);
        set(id, nullptr);
    }
    return element;
}

namespace {

// Callback for compact: it writes the new id into the element and ignores its middle argument.
void takeNewId(CElement* element, unsigned, unsigned newId) {
    element->id = newId;
}

} // namespace

unsigned CBasicElementSet::renumber(std::vector<unsigned>* map) {
    return compact(map, takeNewId);
}

unsigned CBasicElementSet::renumber(CIdMap& map) {
    return compact(&map, takeNewId);
}

void CBasicElementSet::clear() {
    deleteOctTree();
    points_.clear();
    clouds.clear();
    rods.clear();
    trias.clear();
    quads.clear();
    tetras.clear();
    hexas.clear();
    pentas.clear();
    pyrams.clear();
    polygons.clear();
    nodePool.clear();
    CCollection<CElement*>::clear();
}

void CBasicElementSet::setFlag(std::uint8_t bit, bool on) {
    edits.touch();
    forEachElement([bit, on](unsigned, CElement* e) {
        if (on) {
            e->flags |= bit;
        } else {
            e->flags &= static_cast<std::uint8_t>(~bit);
        }
    });
}

CElementSet* CBasicElementSet::clone() {
    auto* copy = new CBasicElementSet;
    // Each element dispatches itself to the copy through accept, and the caller owns the returned
    // set.
    forEachElement([copy](unsigned, CElement* e) { e->accept(*copy); });
    return copy;
}

template <class Map> void CBasicElementSet::carryNodesThrough(const Map& map) {
    edits.touch();
    forEachElement([&map](unsigned, CElement* e) {
        for (unsigned j = 0; j < e->nodeCount(); ++j) {
            // With a map of size 10, node 3 becomes map[3] and node 12 stays 12.
            if (e->nodes[j] < map.size()) {
                e->nodes[j] = map[e->nodes[j]];
            }
        }
    });
}

void CBasicElementSet::renumberNodes(const std::vector<unsigned>& map) {
    carryNodesThrough(map);
}

void CBasicElementSet::renumberNodes(const CIdMap& map) {
    carryNodesThrough(map);
}

// Repeated ids are found on a sorted copy: sorting the element's own ids would turn its
// faces and solids inside out.
void CBasicElementSet::removeDegenerateElements() {
    // One buffer is refilled by assign for every element, so the sweep stops allocating once the
    // buffer is large enough.
    std::vector<unsigned> sorted;
    forEachElement([this, &sorted](unsigned id, CElement* e) {
        const unsigned n = e->nodeCount();
        if (n == 0 || e->nodes == nullptr) {
            return;
        }
        sorted.assign(e->nodes, e->nodes + n);
        sortNodeIds(sorted.data(), 0, static_cast<long>(n) - 1);
        // After sorting, equal ids sit side by side: a quad with nodes 4, 7, 4, 9 sorts to 4, 4,
        // 7, 9 and is removed.
        if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
            remove(id);
        }
    });
}

void sortNodeIds(unsigned* ids, long first, long last) {
    if (last > first) {
        // last is inclusive, hence the plus one; one node gives last = 0, and nothing is sorted.
        std::sort(ids + first, ids + last + 1);
    }
}

bool removeUnreferencedNodes(CElementSet* elements, CNodeSet* nodes) {
    if (elements == nullptr || nodes == nullptr) {
        return false;
    }
    nodes->setFlag2(false);
    elements->forEachElement([nodes](unsigned, CElement* e) {
        for (unsigned j = 0; j < e->nodeCount(); ++j) {
            // Node ids the set cannot find are passed over.
            if (CNode* node = nodes->find(e->nodes[j])) {
                node->flags |= CNode::mark;
            }
        }
    });
    nodes->forEachNode([nodes](unsigned id, CNode* node) {
        if ((node->flags & CNode::mark) == 0) {
            nodes->remove(id);
        }
    });
    return true;
}
