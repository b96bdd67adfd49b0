#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

class CElementSet;
class CPolygon;

// Lays out a polyhedron given by its faces as a polygon holds it (see CPolygon): the distinct
// nodes in the order the faces first name them, then each face as its node count and the
// positions of its nodes among them. One zone serves cell after cell.
class CPolyhedronZone {
public:
    // faceCount faces, of faceSizes[f] node ids each, one after the other in faceNodes; every
    // id is moved on by idOffset. Returns how many ids of faceNodes it took.
    std::uint64_t build(std::uint32_t faceCount, const std::uint32_t* faceSizes,
                        const std::uint32_t* faceNodes, unsigned idOffset = 0);
    // The polyhedron as a polygon of the set, under the id.
    CPolygon* addTo(CElementSet& elements, unsigned id);

private:
    std::vector<unsigned> zone;
    std::vector<unsigned> faces;
    std::unordered_map<unsigned, unsigned> positions;
    unsigned nodes = 0;
};
