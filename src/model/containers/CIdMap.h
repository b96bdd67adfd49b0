#pragma once

#include "model/containers/PagedCells.h"

#include <cstddef>
#include <stdexcept>
#include <vector>

// A map from old ids to new ones, as a renumbering makes it: entry i is the id that i
// became, 0 where nothing had the id. It answers as the std::vector<unsigned> of the same
// entries would (size, [], at, resize), but keeps its cells in pages that follow the ids in
// use, so a map over ids spread up to eight digits costs the ids it holds and the directory
// over their range.
class CIdMap {
public:
    // The writable entry of an id.
    class Entry {
    public:
        Entry(CIdMap& map, unsigned id) : map(map), id(id) {}
        operator unsigned() const { return map.cells.get(id); }
        Entry& operator=(unsigned value) {
            map.cells.store(id, value);
            return *this;
        }

    private:
        CIdMap& map;
        unsigned id;
    };

    CIdMap() = default;
    CIdMap(const CIdMap&) = delete;
    CIdMap& operator=(const CIdMap&) = delete;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // New entries are 0; entries from the new size on are dropped.
    void resize(std::size_t size) {
        if (size < size_) {
            cells.dropFrom(static_cast<unsigned>(size));
        }
        size_ = size;
    }

    unsigned operator[](unsigned id) const { return cells.get(id); }
    Entry operator[](unsigned id) { return Entry(*this, id); }
    // Throws std::out_of_range for an id at or past the size, as std::vector::at does.
    unsigned at(unsigned id) const {
        if (id >= size_) {
            throw std::out_of_range("CIdMap::at");
        }
        return cells.get(id);
    }

    // The map as the plain vector of its size.
    std::vector<unsigned> toVector() const {
        std::vector<unsigned> out(size_, 0);
        cells.forEach([&out](unsigned id, unsigned value) {
            if (id < out.size()) {
                out[id] = value;
            }
        });
        return out;
    }

    std::size_t pageCount() const { return cells.pageCount(); }

private:
    PagedCells<unsigned> cells;
    std::size_t size_ = 0;
};
