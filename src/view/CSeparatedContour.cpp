#include "view/CSeparatedContour.h"

#include "model/mesh/CElement.h"
#include "model/mesh/CLinkedElementSet.h"
#include "model/mesh/CLinkedNodeSet.h"
#include "model/tree/CComponentEntity.h"
#include "model/values/CFloatValueSet.h"
#include "model/values/CRuler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

// How near a boundary, in level positions, a value lies on it: a few units in the last place of
// the positions and of the range's ends.
double onBoundarySlack(const CRuler& ruler) {
    const double ends = std::max(std::abs(ruler.min), std::abs(ruler.max));
    return 4 * std::numeric_limits<double>::epsilon() * ruler.levelCount *
           (1 + ends / (ruler.max - ruler.min));
}

} // namespace

void CSeparatedContour::build() {
    boundarySlack = ruler->max - ruler->min > 0.0 ? onBoundarySlack(*ruler) : 0.0;
    makeOwnSets();
    makeLevelComponents(*ruler);
    separateSources();
    edgeSet.clear();
}

// The previous build's crossing nodes and pieces go with its sets; the ids start again at the
// ends of the base sets, so a rebuild gives the same ids.
void CSeparatedContour::makeOwnSets() {
    nextNodeId = baseNodeSet->end();
    ownNodes = static_cast<CLinkedNodeSet*>(
        setNodeSet(std::make_unique<CLinkedNodeSet>(baseNodeSet, nextNodeId)));
    nextElementId = baseElementSet->end();
    ownElements = static_cast<CLinkedElementSet*>(
        setElementSet(std::make_unique<CLinkedElementSet>(baseElementSet, nextElementId)));
}

// Only triangles and quadrilaterals have bands; every other element is left out. One with a
// corner that has no value, or a missing one, is drawn in its source's own look.
void CSeparatedContour::separateSources() {
    for (const CComponentEntity* source : valuedSources) {
        std::vector<unsigned> unvalued;
        for (unsigned id : *source->elementIds) {
            CElement* element = baseElementSet->find(id);
            if (element == nullptr) {
                continue;
            }
            if (!separateElement(id, *element)) {
                unvalued.push_back(id);
            }
        }
        addUnvalued(*source, unvalued);
    }
}

bool CSeparatedContour::separateElement(unsigned id, const CElement& element) {
    switch (element.code()) {
    case 3:
        return separateTria(id, static_cast<const CTria&>(element), false);
    case 4:
        return separateQuad(id, static_cast<const CQuad&>(element));
    default:
        return !lacksNodeValue(element);
    }
}

unsigned CSeparatedContour::levelOf(double value, unsigned fallback) const {
    unsigned level = 0;
    return ruler->valueToLevel(value, level) ? level : fallback;
}

bool CSeparatedContour::readCorners(const unsigned* nodes, unsigned n,
                                    CVertexValue* corners) const {
    for (unsigned i = 0; i < n; ++i) {
        corners[i].id = nodes[i];
        if (!valueSet->getValue(nodes[i], corners[i].value) ||
            CFloatValueSet::isMissingValue(corners[i].value)) {
            return false;
        }
    }
    return true;
}

bool CSeparatedContour::separateQuad(unsigned id, const CQuad& quad) {
    CVertexValue corners[4];
    if (!readCorners(quad.nodes, 4, corners)) {
        return false;
    }
    const CVertexValue* sorted[4] = {&corners[0], &corners[1], &corners[2], &corners[3]};
    sortByValue(sorted, 0, 3);
    const unsigned top = levelOf(sorted[3]->value, ruler->levelCount - 1);
    const unsigned bottom = levelOf(sorted[0]->value, 0);
    if (top == bottom) {
        appendToLevel(top, id);
        return true;
    }
    const unsigned* n = quad.nodes;
    separateTria(0, CTria(0, n[0], n[1], n[2]), true);
    separateTria(0, CTria(0, n[2], n[3], n[0]), true);
    return true;
}

bool CSeparatedContour::separateTria(unsigned id, const CTria& tria, bool isNew) {
    CVertexValue corners[3];
    if (!readCorners(tria.nodes, 3, corners)) {
        return false;
    }
    const CVertexValue* sorted[3] = {&corners[0], &corners[1], &corners[2]};
    sortByValue(sorted, 0, 2);
    // The cuts wind their pieces as L, M, H; each piece must face as its element does, so that
    // showing one side only shows all of an element's pieces or none.
    againstElement = (sorted[1] - sorted[0] + 3) % 3 != 1;
    const CVertexValue& low = *sorted[0];
    const CVertexValue& middle = *sorted[1];
    const CVertexValue& high = *sorted[2];
    const unsigned top = levelOf(high.value, ruler->levelCount - 1);
    const unsigned bottom = levelOf(low.value, 0);
    if (top == bottom) {
        if (isNew) {
            const unsigned* n = tria.nodes;
            addTria(bottom, n[0], n[1], n[2]);
        } else {
            appendToLevel(bottom, id);
        }
        return true;
    }
    // Taken in this order, which is the order in which new crossing nodes are numbered.
    const CEdgeItem* lh = getCrossNodes(low, high);
    const CEdgeItem* lm = getCrossNodes(low, middle);
    const CEdgeItem* mh = getCrossNodes(middle, high);
    if (lh == nullptr || lm == nullptr || mh == nullptr) {
        return true;
    }
    const unsigned n = lh->count;
    const unsigned a = lm->count;
    const unsigned b = mh->count;
    if (n == a) {
        cutFromLow(low.id, middle.id, high.id, *lm, *lh, bottom);
    } else if (n == b) {
        cutFromHigh(low.id, middle.id, high.id, *lh, *mh, bottom);
    } else if (n == a + b) {
        cutThroughMiddle(low.id, middle.id, high.id, *lh, *lm, *mh, bottom);
    } else if (n == a + b + 1) {
        cutAtMiddleLevel(low.id, middle.id, high.id, *lh, *lm, *mh, bottom);
    }
    return true;
}

CEdgeItem* CSeparatedContour::getCrossNodes(const CVertexValue& low, const CVertexValue& high) {
    const CEdgeKey key(low.id, high.id);
    if (CEdgeItem* known = edgeSet.find(key)) {
        return known;
    }
    const CNode* a = baseNodeSet->find(low.id);
    const CNode* b = baseNodeSet->find(high.id);
    if (a == nullptr || b == nullptr) {
        return nullptr;
    }
    CEdgeItem* item = edgeSet.insert(key);
    addCrossings(*item, low, high, *a, *b);
    return item;
}

// The boundaries are measured in the ruler's level positions, by which each corner got its
// level, never by the levels' rounded bounds: so an edge crosses every boundary between the
// levels of its ends, and none is lost where a bound rounds past a corner's value. A boundary
// that the level arithmetic puts at a corner's value, up to its rounding, crosses on that
// corner's node: a hair away it would leave slivers of no area beside the corner, which some
// GL drivers do not take as nothing. A boundary outside the two values, or a comparison with a
// NaN, gives no node. An empty range has every boundary at its one value.
void CSeparatedContour::addCrossings(CEdgeItem& item, const CVertexValue& low,
                                     const CVertexValue& high, const CNode& a, const CNode& b) {
    const unsigned start = levelOf(low.value, 0);
    const unsigned end = levelOf(high.value, ruler->levelCount - 1);
    const bool spread = ruler->max - ruler->min > 0.0;
    const double from = spread ? ruler->levelPosition(low.value) : low.value;
    const double to = spread ? ruler->levelPosition(high.value) : high.value;
    for (unsigned i = start + 1; i <= end; ++i) {
        const double boundary = spread ? static_cast<double>(i) : ruler->min;
        double d1 = boundary - from;
        double d2 = to - boundary;
        if (!(d2 >= 0.0 && d1 >= 0.0)) {
            continue;
        }
        if (d1 <= boundarySlack) {
            d1 = 0.0;
        } else if (d2 <= boundarySlack) {
            d2 = 0.0;
        }
        ownNodes->add(nextNodeId, crossingNode(nextNodeId, a, b, d1, d2));
        edgeSet.append(item, nextNodeId);
        ++nextNodeId;
    }
}

// At the end where the boundary lies, exactly: weighing would round it off the node.
CNode CSeparatedContour::crossingNode(unsigned id, const CNode& a, const CNode& b, double d1,
                                      double d2) {
    if (d1 == 0.0) {
        return CNode(id, a);
    }
    if (d2 == 0.0) {
        return CNode(id, b);
    }
    const double sum = d1 + d2;
    return CNode(id, (d1 * b.x + d2 * a.x) / sum, (d1 * b.y + d2 * a.y) / sum,
                 (d1 * b.z + d2 * a.z) / sum);
}

// A bidirectional bubble sort: forward and backward passes narrow the unsorted range to the
// last swap of each pass; equal values are never swapped.
void CSeparatedContour::sortByValue(const CVertexValue** corners, int first, int last) {
    int lower = first;
    int upper = last;
    while (lower < upper) {
        int swapped = -1;
        for (int i = lower; i < upper; ++i) {
            if (corners[i + 1]->value < corners[i]->value) {
                std::swap(corners[i], corners[i + 1]);
                swapped = i;
            }
        }
        if (swapped < 0) {
            return;
        }
        upper = swapped;
        swapped = -1;
        for (int i = upper; i > lower; --i) {
            if (corners[i]->value < corners[i - 1]->value) {
                std::swap(corners[i], corners[i - 1]);
                swapped = i;
            }
        }
        if (swapped < 0) {
            return;
        }
        lower = swapped;
    }
}

void CSeparatedContour::addTria(unsigned level, unsigned a, unsigned b, unsigned c) {
    const unsigned id = nextElementId++;
    appendToLevel(level, id);
    ownElements->addTria(id, CTria(id, a, b, c));
}

void CSeparatedContour::addQuad(unsigned level, unsigned a, unsigned b, unsigned c, unsigned d) {
    const unsigned id = nextElementId++;
    appendToLevel(level, id);
    ownElements->addQuad(id, CQuad(id, a, b, c, d));
}

void CSeparatedContour::addPiece(unsigned level, unsigned a, unsigned b, unsigned c) {
    if (againstElement) {
        std::swap(b, c);
    }
    addTria(level, a, b, c);
}

void CSeparatedContour::addPiece(unsigned level, unsigned a, unsigned b, unsigned c, unsigned d) {
    if (againstElement) {
        std::swap(b, d);
    }
    addQuad(level, a, b, c, d);
}
