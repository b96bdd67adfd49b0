#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The vertices of a read by position, for merging: a hashed table of single-precision
// positions to node ids, so a lookup costs the same however many vertices are stored.
// Positions are equal when their three coordinates compare equal, so -0 and +0 merge.
class VertexMergeTable {
public:
    // The id stored for the position; when there is none, stores newId under it and
    // returns 0. newId must not be 0.
    unsigned findOrAdd(float x, float y, float z, unsigned newId);
    // Makes room for that many positions at once, so a large read does not grow the table
    // step by step.
    void reserve(std::size_t positions);
    void clear();
    std::size_t size() const { return used_; }

private:
    struct Slot {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
        unsigned id = 0; // 0: empty
    };

    void growSlots();
    void rehash(std::size_t slotCount);
    std::size_t home(float x, float y, float z) const;

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};
