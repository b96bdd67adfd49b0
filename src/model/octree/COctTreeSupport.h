#pragma once

#include "model/octree/COctTree.h"

#include <memory>

// The optional octree of a node set or an element set, owned and deleted with the set.
// Nothing updates a tree when its set changes.
class COctTreeSupport {
public:
    COctTreeSupport() = default;
    virtual ~COctTreeSupport() = default;
    COctTreeSupport(const COctTreeSupport&) = delete;
    COctTreeSupport& operator=(const COctTreeSupport&) = delete;

    // Replaces the tree by a new empty one of the given depth (at least 1) over the box.
    COctTree* createOctTree(int depth, const CFloatBox& box) {
        tree = std::make_unique<COctTree>(depth, box);
        return tree.get();
    }
    COctTree* octTree() const { return tree.get(); }
    // A set that drops its records drops the tree with them: it points into them.
    void deleteOctTree() { tree.reset(); }

private:
    std::unique_ptr<COctTree> tree;
};
