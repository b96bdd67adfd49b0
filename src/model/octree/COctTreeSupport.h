#pragma once

#include "model/octree/COctTree.h"

#include <cstdint>
#include <memory>

// The edit stamps of the sets whose contents placed a tree's items: the indexed set's own and
// that of the set holding their positions.
struct COctTreeSources {
    std::uint64_t items = 0;
    std::uint64_t positions = 0;
    bool operator==(const COctTreeSources&) const = default;
};

// The optional octree of a node set or an element set, owned and deleted with the set.
// Nothing updates a tree when its set changes: the tree keeps the edit stamps of what it was
// made from, so that a user can tell a tree made before the items moved from a current one.
class COctTreeSupport {
public:
    COctTreeSupport() = default;
    virtual ~COctTreeSupport() = default;
    COctTreeSupport(const COctTreeSupport&) = delete;
    COctTreeSupport& operator=(const COctTreeSupport&) = delete;

    // Replaces the tree by a new empty one of the given depth (at least 1) over the box, made
    // from the given sources.
    COctTree* createOctTree(int depth, const CFloatBox& box, COctTreeSources from = {}) {
        tree = std::make_unique<COctTree>(depth, box);
        sources = from;
        return tree.get();
    }
    COctTree* octTree() const { return tree.get(); }
    // The tree when it was made from these sources; null when there is none or it was made
    // from others (items moved, added or removed since).
    COctTree* octTreeFrom(const COctTreeSources& from) const {
        return tree != nullptr && sources == from ? tree.get() : nullptr;
    }
    // A set that drops its records drops the tree with them: it points into them.
    void deleteOctTree() { tree.reset(); }

private:
    std::unique_ptr<COctTree> tree;
    COctTreeSources sources;
};
