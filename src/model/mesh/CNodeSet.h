#pragma once

#include "model/containers/CAutoArray.h"
#include "model/containers/CCollection.h"
#include "model/containers/CIdMap.h"
#include "model/mesh/CNode.h"
#include "model/octree/COctTreeSupport.h"
#include "numerics/CFloatBox.h"

#include <vector>

// The nodes of a mesh: records kept by value in blocks of 16384 that never move, each
// registered under an id. Removing a node unregisters it and clears its alive bit; the
// record stays in the storage until the set is cleared or destroyed. Walks run over the
// registered ids in ascending order.
class CNodeSet : public COctTreeSupport, public CCollection<CNode*> {
public:
    CNodeSet() = default;
    ~CNodeSet() override = default;

    // Stores a copy of the node (which keeps its own id) and registers it under `id`.
    virtual CNode* add(unsigned id, const CNode& node);
    virtual CNode* remove(unsigned id);
    // Storage, id table and octree together; the box stays.
    void clear() override;
    // The node lying furthest against the direction (lowest id among equals); null when empty.
    virtual CNode* findExtremeNode(const float direction[3]);

    // Recomputed on every call; an empty set returns the last box computed.
    CFloatBox getBoundingBox();
    void setFlag2(bool on);
    // Coordinates strictly below the tolerance in magnitude become +0.0.
    void roundOff(float tolerance);
    // Removes nodes within the tolerance of the kept node before them in position order;
    // map[id] receives the kept id of every registered id (registration ids throughout), and
    // the map's size becomes the set's end.
    void mergeCoincidentNodes(CIdMap& map, float tolerance);
    // Compacts the ids from the lowest one on; map[old] receives the new id.
    void renumber(std::vector<unsigned>* map);
    void renumber(CIdMap& map);
    // The registered nodes under their own ids, without the octree; the caller owns it.
    CNodeSet* clone();

    const CAutoArray<CNode>& getStorage() const { return storage; }

    template <class F> void forEachNode(F f) { forEachEntry(f); }

private:
    CAutoArray<CNode> storage;
    CFloatBox box;
};
