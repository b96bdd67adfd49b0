#pragma once

#include "model/containers/CCollection.h"
#include "model/containers/CTemplateSet.h"

#include <algorithm>
#include <vector>

// A condition set whose type also names what its records refer to: 0 nodes, 1 elements (or
// table rows), 2 fluid inlet nodes. It keeps the largest record id it was given.
template <class T, int n> class CConditionSet : public CTemplateSet<T> {
public:
    T* add(unsigned key, const T& record) override {
        if (record.id > maxId) {
            maxId = record.id;
        }
        return CTemplateSet<T>::add(key, record);
    }

    const int kind = n;
    unsigned maxId = 0;
    const T defaultItem{};
};

// Moves the entries of a table to the keys an old-to-new map gives (key 0 never moves). The
// map must not send a key above itself, as a compacting renumbering never does. The end then
// covers the moved entries and every entry left in place. The map is a std::vector<unsigned>
// or the CIdMap a renumbering keeps, which answers only for the ids it was given.
template <class P, class Map> void remapCollection(CCollection<P>& table, const Map& map) {
    const unsigned end = table.end();
    unsigned largest = 0;
    table.forEachEntry([&](unsigned i, P entry) {
        if (i == 0) {
            return;
        }
        if (i >= map.size() || map[i] == 0) {
            largest = std::max(largest, i);
            return;
        }
        const unsigned target = map[i];
        table.set(target, entry);
        largest = std::max(largest, target);
        if (target != i) {
            table.set(i, nullptr);
        }
    });
    if (end != 0) {
        table.setEnd(largest + 1);
    }
}
