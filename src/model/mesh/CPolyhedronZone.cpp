/*
 * Flattens a polyhedron's faces into one word list and hands that list to an element set as a
 * polygon. build must run before addTo, which reads the node count and words that build left; each
 * build clears the previous layout.
 */
#include "model/mesh/CPolyhedronZone.h"

#include "model/mesh/CElement.h"
#include "model/mesh/CElementSet.h"

std::uint64_t CPolyhedronZone::build(std::uint32_t faceCount, const std::uint32_t* faceSizes,
                                     const std::uint32_t* faceNodes, unsigned idOffset) {
    zone.clear();
    faces.clear();
    positions.clear();
    for (std::uint32_t f = 0; f < faceCount; ++f) {
        faces.push_back(faceSizes[f]);
        for (std::uint32_t k = 0; k < faceSizes[f]; ++k) {
            const unsigned id = *faceNodes++ + idOffset;
            // A repeated id reuses the position of its first occurrence. Faces 1 2 3 and 1 3 4
            // give the nodes 1 2 3 4, then the words 3 0 1 2 and 3 0 2 3.
            const auto [at, added] = positions.try_emplace(id, static_cast<unsigned>(zone.size()));
            if (added)
                zone.push_back(id);
            faces.push_back(at->second);
        }
    }
    nodes = static_cast<unsigned>(zone.size());
    zone.insert(zone.end(), faces.begin(), faces.end());
    // faces holds one size word per face plus one word per id, so removing faceCount leaves the
    // ids consumed.
    return faces.size() - faceCount;
}

CPolygon* CPolyhedronZone::addTo(CElementSet& elements, unsigned id) {
    CPolygon polygon;
    polygon.set(nodes, zone.data());
    polygon.faceWords = static_cast<unsigned>(zone.size()) - nodes;
    polygon.id = id;
    return elements.addPolygon(id, polygon, nodes);
}
