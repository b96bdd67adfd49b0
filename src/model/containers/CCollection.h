#pragma once

#include "foundation/MessageException.h"
#include "model/containers/CArray.h"
#include "model/containers/CEditStamp.h"
#include "model/containers/DenseTableLimit.h"
#include "model/containers/PagedCells.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <type_traits>
#include <vector>

// An id table: the id, less `base`, is the position of its pointer cell. The cells lie in
// pages of 4096 behind a directory that covers the table's range, made only for the ids in
// use and holding only their cells until they fill (PagedCells): ids from files come dense,
// in blocks (1000001, 2000001, ...), spread at random over eight digits, or near the largest
// an eight-digit field holds, and a table costs memory for the ids it holds and 16 bytes for
// every 4096 ids of its range (PagedCells gives the figures). The range grows in steps of
// 10000 cells, which is what `cellCount` and `steps` answer. The table owns nothing it points
// to. Ids at or past `end` answer the first cell (the cell of id `base`), so callers test an
// id against `end()` before they write.
template <class P> class CCollection : public CArray<P> {
    static_assert(std::is_pointer_v<P>, "an id table holds pointers");

public:
    static constexpr unsigned stepCells = 10000;

    // The ids [first, stop) of one run a walk visits.
    struct Run {
        unsigned first;
        unsigned stop;
    };

    CCollection() { resetCells(); }
    ~CCollection() override = default;
    CCollection(const CCollection&) = delete;
    CCollection& operator=(const CCollection&) = delete;

    unsigned count() const override { return end_; }

    // An id inside the range without a cell answers a null cell of its own, null again at
    // every such call. A cell's address is good until the next registration.
    P* address(unsigned id) override {
        const unsigned i = id - base_;
        if (i < limit_) {
            if (P* cell = cells_.plainCell(i)) {
                return cell;
            }
            return packedCell(i);
        }
        return firstCell();
    }

    // Forgets every entry and gives the pages back; `base` stays.
    virtual void clear() {
        edits.touch();
        resetCells();
        empty_ = true;
        lowest_ = 0;
        end_ = 0;
        limit_ = 0;
    }

    virtual unsigned lowest() const { return lowest_; }
    virtual unsigned end() const { return end_; }

    // Registers a pointer (null removes the entry, without moving `lowest` or `end`). An id
    // below `base`, or idTableLimit or more above it, throws OutOfIndexException; a cell that
    // cannot be allocated, a MessageException. The table is unchanged after a throw.
    virtual void set(unsigned id, P pointer) {
        edits.touch();
        const unsigned i = id - base_;
        if (id < base_ || i >= span_) {
            prepareRange(id);
        }
        try {
            cells_.store(i, pointer);
        } catch (const std::bad_alloc&) {
            throwTableMemory(id);
        }
        if (empty_) {
            empty_ = false;
            lowest_ = id;
            end_ = id + 1;
        } else if (id >= end_) {
            end_ = id + 1;
        } else if (id < lowest_) {
            lowest_ = id;
        }
        limit_ = end_ - base_;
    }

    // The entry of an id inside the table's range, else null (never the first cell).
    P find(unsigned id) { return id < end() ? this->at(id) : nullptr; }

    // The same from the table's own cells, for a reader that holds it const: a derived
    // table's own lookup is not asked.
    P entry(unsigned id) const {
        const unsigned i = id - base_;
        if (i >= limit_) {
            return nullptr;
        }
        const P* cell = cells_.cellOf(i);
        return cell != nullptr ? *cell : nullptr;
    }

    // Calls f(id, entry) for every entry from `lowest` to `end` in id order. Ids without a
    // cell are passed over, so a walk costs the entries, not the range of their ids.
    template <class F> void forEachEntry(F f) {
        for (Run run = madeRun(lowest()); run.first < run.stop; run = madeRun(run.stop)) {
            for (unsigned id = run.first; id < run.stop; ++id) {
                if (P entry = this->at(id)) {
                    f(id, entry);
                }
            }
        }
    }

    // The number of entries, counted by a walk.
    unsigned entryCount() {
        unsigned n = 0;
        forEachEntry([&n](unsigned, P) { ++n; });
        return n;
    }

    // The first run of ids with cells from `from` on, cut at `end`: the rest of a plain
    // page, or ids in a row of a packed one; an empty run at `end` when none is left. A table
    // that answers its cells otherwise gives its whole range.
    virtual Run madeRun(unsigned from) const {
        const unsigned last = end_;
        from = std::max(from, base_);
        if (from >= last) {
            return {last, last};
        }
        const auto run = cells_.nextRun(from - base_, last - base_);
        return {run.first + base_, run.stop + base_};
    }

    // Moves `end` back to one past the last entry; a table left without one is empty again.
    // Removal leaves `end` where it was: a reader that refuses records it has stored calls
    // this, so that the table ends as if they had never been read and ids numbered on from
    // its end follow what was kept. Only for a table that answers from its own cells.
    void trimEnd() {
        const unsigned stop = cells_.storedEnd(limit_);
        cells_.dropFrom(stop);
        if (stop == 0) {
            empty_ = true;
            lowest_ = 0;
        }
        setEnd(stop == 0 ? 0 : base_ + stop);
    }

    // Adds one step of 10000 cells to the range.
    void growTable() { growTo(span_); }

    unsigned base() const { return base_; }
    bool isEmpty() const { return empty_; }

    // Moves with every registration and removal; whoever edits the registered records in
    // place touches it too.
    CEditStamp edits;
    unsigned steps() const { return steps_; }
    // The cells of the range, made or not.
    std::size_t cellCount() const { return span_; }
    // The pages made, packed or plain: what the table costs.
    std::size_t pageCount() const { return cells_.pageCount(); }
    std::size_t plainPageCount() const { return cells_.plainPageCount(); }
    // What the pages and their directory take from the heap.
    std::size_t cellBytes() const { return cells_.bytes(); }

    // Makes room for the id's cell without registering anything, so that a set can check an
    // id before it stores the record: an id below the base, at or past the cell limit, or
    // whose cell cannot be allocated throws, and the table stays as it was.
    void prepare(unsigned id) {
        const unsigned i = id - base_;
        if (id < base_ || i >= span_) {
            prepareRange(id);
        }
        try {
            cells_.reserve(i);
        } catch (const std::bad_alloc&) {
            throwTableMemory(id);
        }
    }

protected:
    // Set once, right after construction, by the layered sets whose lower ids belong to the
    // set they extend.
    void setBase(unsigned base) {
        base_ = base;
        limit_ = empty_ ? 0 : end_ - base_;
    }

    // Registers the present entries under consecutive ids from the lowest one on, in their
    // order, and ends the table after the last; moved(entry, oldId, newId) runs for each and
    // map[oldId] receives the new id (map: a std::vector<unsigned> or a CIdMap). The cells
    // from the new end to the old one are emptied: a later registration past the new end
    // must not bring old entries back.
    template <class Map, class F> unsigned compact(Map* map, F moved) {
        if (map != nullptr) {
            map->resize(end());
        }
        unsigned next = lowest();
        forEachEntry([&](unsigned id, P entry) {
            set(next, entry);
            moved(entry, id, next);
            if (map != nullptr) {
                (*map)[id] = next;
            }
            ++next;
        });
        cells_.dropFrom(next > base_ ? next - base_ : 0);
        setEnd(next);
        return next;
    }

    template <class Q, class Map>
    friend void remapCollection(CCollection<Q>& table, const Map& map);

    // Lets a derived table move `end` back after compacting its ids.
    void setEnd(unsigned end) {
        edits.touch();
        end_ = end;
        limit_ = end_ > base_ ? end_ - base_ : 0;
    }

private:
    void prepareRange(unsigned id) {
        if (id < base_ || id == std::numeric_limits<unsigned>::max()) {
            throw OutOfIndexException(L"Out of Index at CCollection");
        }
        const unsigned i = id - base_;
        if (i >= idTableLimit) {
            throwBeyondTableLimit(id);
        }
        if (i >= span_) {
            try {
                growTo(i);
            } catch (const std::bad_alloc&) {
                throwTableMemory(id);
            }
        }
    }

    [[gnu::noinline]] P* packedCell(unsigned i) {
        if (P* cell = cells_.cellOf(i)) {
            return cell;
        }
        return i == 0 ? firstCell() : absentCell();
    }

    [[gnu::noinline, gnu::cold]] P* absentCell() {
        spare_ = nullptr;
        return &spare_;
    }

    // The cell of id `base`; while it has none, a null cell of its own, which every id at or
    // past `end` shares and no other id answers.
    [[gnu::noinline]] P* firstCell() {
        if (P* cell = cells_.cellOf(0)) {
            return cell;
        }
        spareFirst_ = nullptr;
        return &spareFirst_;
    }

    void resetCells() {
        span_ = stepCells;
        cells_.reset(pagesFor(span_));
        steps_ = 2;
    }

    static std::size_t pagesFor(std::size_t cells) {
        return (cells + PagedCells<P>::pageCells - 1) >> PagedCells<P>::pageShift;
    }

    // Grows the range to whole steps past cell i at once.
    void growTo(std::size_t i) {
        const std::size_t needed = (i / stepCells + 1) * stepCells;
        cells_.cover(pagesFor(needed));
        span_ = needed;
        steps_ = static_cast<unsigned>(needed / stepCells + 1);
    }

    unsigned steps_ = 2;
    bool empty_ = true;
    unsigned base_ = 0;
    unsigned lowest_ = 0;
    unsigned end_ = 0;
    unsigned limit_ = 0;
    std::size_t span_ = 0;
    PagedCells<P> cells_;
    P spare_ = nullptr;
    P spareFirst_ = nullptr;
};
