#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>

// The ids of one kind that a file gives more than once, each counted once, and the first of
// them in file order. A reader that keeps the later record of an id notes the id here when it
// finds it taken, and says so in one line at the end (repeatedIdsWarning).
class CRepeatedIds {
public:
    // An id the file gave before.
    void add(unsigned id);
    std::size_t count() const { return ids.size(); }
    bool empty() const { return ids.empty(); }
    // Meaningful only when not empty.
    unsigned first() const { return first_; }
    void clear();

private:
    std::unordered_set<unsigned> ids;
    unsigned first_ = 0;
};

// One line for both kinds, counts first, then the first id of each kind that repeats:
//   Warnning : 2 element ids and 1 node id were given more than once (the first: element 2,
//   node 3); the later record of each is kept.
// Empty when neither kind repeats.
std::wstring repeatedIdsWarning(const CRepeatedIds& elements, const CRepeatedIds& nodes);
