#pragma once

#include "model/containers/CAutoArray.h"
#include "model/mesh/CEdgeItem.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

// The crossing cache of one banded-contour build: per element edge, the list of crossing node
// ids, so every element on an edge reads the same nodes. Lists and their overflow records come
// from block pools that are emptied as a whole. The map is looked up by key only, never walked,
// so it is hashed.
class CEdgeSet {
public:
    CEdgeSet() : records(1024), items(16384) {}
    CEdgeSet(const CEdgeSet&) = delete;
    CEdgeSet& operator=(const CEdgeSet&) = delete;

    // The edge's list, or null when it has none yet.
    CEdgeItem* find(const CEdgeKey& key) const {
        const auto found = edges.find(code(key));
        return found != edges.end() ? found->second : nullptr;
    }
    // A new empty list entered under the key.
    CEdgeItem* insert(const CEdgeKey& key) {
        CEdgeItem* item = items.add(CEdgeItem{});
        edges[code(key)] = item;
        return item;
    }
    // Appends an id to a list of this set: five inline, then in overflow records.
    void append(CEdgeItem& item, unsigned id) {
        if (item.count < 5) {
            item.addInline(id);
        } else {
            item.addOverflow(records.add(CEdgeOverflow{nullptr, id}));
        }
    }
    // Erases every entry and returns both pools to one empty block.
    void clear() {
        std::unordered_map<std::uint64_t, CEdgeItem*>().swap(edges);
        records.clear();
        items.clear();
    }

    std::size_t size() const { return edges.size(); }
    std::size_t recordBlocks() const { return records.blockCount(); }
    std::size_t itemBlocks() const { return items.blockCount(); }
    unsigned recordCount() const { return records.count(); }
    unsigned itemCount() const { return items.count(); }

private:
    static std::uint64_t code(const CEdgeKey& key) {
        return (static_cast<std::uint64_t>(key.first) << 32) | key.second;
    }

    std::unordered_map<std::uint64_t, CEdgeItem*> edges;
    CAutoArray<CEdgeOverflow> records;
    CAutoArray<CEdgeItem> items;
};
