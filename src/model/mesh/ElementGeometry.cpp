/*
 * Computes an element's bounding box, centroid and face normal from the positions of its node ids
 * in a node set. Ids not found in the set are skipped by the box and the centroid, and make the
 * normal fail. The box and the normal share the id check in hasNodeIds.
 */
#include "model/mesh/ElementGeometry.h"

#include "model/mesh/CElement.h"
#include "model/mesh/CNodeSet.h"

#include <algorithm>
#include <cmath>

namespace {

bool hasNodeIds(const CElement* element) {
    return element != nullptr && element->nodes != nullptr && element->nodeCount() > 0;
}

} // namespace

bool elementBoundingBox(CNodeSet* nodes, const CElement* element, CFloatBox& out) {
    // Requiring the first node ensures that at least one node seeds the bounds, so the box never
    // comes from the zero-initialised arrays.
    if (nodes == nullptr || !hasNodeIds(element) || nodes->find(element->nodes[0]) == nullptr) {
        out = CFloatBox();
        return false;
    }
    float low[3] = {};
    float high[3] = {};
    bool first = true;
    for (unsigned i = 0; i < element->nodeCount(); ++i) {
        const CNode* node = nodes->find(element->nodes[i]);
        if (node == nullptr) {
            continue;
        }
        const float p[3] = {static_cast<float>(node->x), static_cast<float>(node->y),
                            static_cast<float>(node->z)};
        for (int a = 0; a < 3; ++a) {
            // The first node found sets both bounds, and later nodes widen them after conversion
            // to float.
            low[a] = first ? p[a] : std::min(low[a], p[a]);
            high[a] = first ? p[a] : std::max(high[a], p[a]);
        }
        first = false;
    }
    out.set(low[0], low[1], low[2], high[0], high[1], high[2]);
    return true;
}

bool elementCentroid(CNodeSet* nodes, const CElement* element, double out[3]) {
    if (nodes == nullptr || element == nullptr) {
        return false;
    }
    double sum[3] = {};
    // A null node array counts as no nodes, which gives the origin and still returns true.
    const unsigned n = element->nodes != nullptr ? element->nodeCount() : 0;
    for (unsigned i = 0; i < n; ++i) {
        if (const CNode* node = nodes->find(element->nodes[i])) {
            sum[0] += node->x;
            sum[1] += node->y;
            sum[2] += node->z;
        }
    }
    for (int a = 0; a < 3; ++a) {
        // For three nodes where only (2,0,0) and (4,0,0) are found, the result is (2,0,0), since
        // the divisor is three.
        out[a] = n > 0 ? sum[a] / n : 0.0;
    }
    return true;
}

int elementUnitNormal(CNodeSet* nodes, const CElement* element, float out[3]) {
    std::fill_n(out, 3, 0.0f);
    if (nodes == nullptr || !hasNodeIds(element) || element->isSolid() ||
        element->nodeCount() < 3) {
        return 0;
    }
    const CNode* p = nodes->find(element->nodes[0]);
    const CNode* q = nodes->find(element->nodes[1]);
    const CNode* r = nodes->find(element->nodes[2]);
    if (p == nullptr || q == nullptr || r == nullptr) {
        return 0;
    }
    const float u[3] = {static_cast<float>(q->x - p->x), static_cast<float>(q->y - p->y),
                        static_cast<float>(q->z - p->z)};
    const float w[3] = {static_cast<float>(r->x - p->x), static_cast<float>(r->y - p->y),
                        static_cast<float>(r->z - p->z)};
    // The cross product u × w follows p, q, r: p (0,0,0), q (1,0,0) and r (0,1,0) give (0,0,1).
    float n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (int a = 0; a < 3; ++a) {
        // Coincident or collinear nodes give length zero; the zero vector is then returned with 1.
        out[a] = length != 0.0f ? n[a] / length : n[a];
    }
    return 1;
}
