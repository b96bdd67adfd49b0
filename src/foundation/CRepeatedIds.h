#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The ids of one kind that a file gives more than once, each counted once, and the first of
// them in file order. A reader that keeps the later record of an id notes the id here when it
// finds it taken, and says so in one line at the end (reportRepeatedIds).
//
// A file may give every id twice, so the ids are kept as one bit each, in pages made for the
// ranges where ids repeat: the ids come from the model's id tables, which bound them, and a
// deck of millions of repeated ids costs a few hundred kilobytes.
class CRepeatedIds {
public:
    // An id the file gave before.
    void add(unsigned id);
    std::size_t count() const { return count_; }
    bool empty() const { return count_ == 0; }
    // Meaningful only when not empty.
    unsigned first() const { return first_; }
    void clear();

private:
    static constexpr unsigned pageShift = 16;
    static constexpr unsigned wordBits = 64;
    static constexpr std::size_t pageWords = (std::size_t{1} << pageShift) / wordBits;

    std::vector<std::unique_ptr<std::uint64_t[]>> pages;
    std::size_t count_ = 0;
    unsigned first_ = 0;
};

// Posts one line for both kinds when either repeats, the counts of the kinds that repeat and
// then the first id of each:
//   Warnning : 2 element ids and 1 node id were given more than once (the first: element 2,
//   node 3); the later record of each is kept.
//   Warnning : 1 node id was given more than once (the first: node 9); the later record of
//   each is kept.
// Both kinds are then empty for the next file.
void reportRepeatedIds(CRepeatedIds& elements, CRepeatedIds& nodes);
