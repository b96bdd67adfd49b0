#pragma once

#include "foundation/MessageException.h"
#include "model/containers/CArray.h"
#include "model/containers/CEditStamp.h"
#include "model/containers/DenseTableLimit.h"
#include "model/containers/PointerCells.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <type_traits>
#include <vector>

// An id table: the id, less `base`, is the position of its pointer cell. The cells lie in
// pages of 4096, made when an entry first needs one, behind a directory that covers the
// table's range: ids from files come in blocks (1000001, 2000001, ...) or near the largest
// an eight-digit field holds, and a dense table would cost memory for every id below them.
// The range still grows in steps of 10000 cells, which is what `cellCount` and `steps`
// answer. The table owns nothing it points to. Ids at or past `end` answer the first cell
// (the cell of id `base`), so callers test an id against `end()` before they write.
template <class P> class CCollection : public CArray<P> {
    static_assert(std::is_pointer_v<P>, "an id table holds pointers");

public:
    static constexpr unsigned stepCells = 10000;
    static constexpr unsigned pageShift = 12;
    static constexpr unsigned pageCells = 1u << pageShift;

    // The ids [first, stop) of one run a walk visits.
    struct Run {
        unsigned first;
        unsigned stop;
    };

    CCollection() { resetCells(); }
    ~CCollection() override { freePages(); }
    CCollection(const CCollection&) = delete;
    CCollection& operator=(const CCollection&) = delete;

    unsigned count() const override { return end_; }

    // An id inside the range whose page was never made answers a null cell of its own,
    // null again at every such call.
    P* address(unsigned id) override {
        const unsigned i = id - base_;
        if (i < limit_) {
            if (P* page = pages_[i >> pageShift]) {
                return &page[i & pageMask];
            }
            return absentCell();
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
    // below `base`, or idTableLimit or more above it, throws OutOfIndexException; a page
    // that cannot be allocated, a MessageException.
    virtual void set(unsigned id, P pointer) {
        edits.touch();
        P* page = madePage(id);
        if (page == nullptr) {
            page = preparePage(id, pointer != nullptr);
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
        if (page != nullptr) {
            page[(id - base_) & pageMask] = pointer;
        }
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
        const P* page = pages_[i >> pageShift];
        return page != nullptr ? page[i & pageMask] : nullptr;
    }

    // Calls f(id, entry) for every entry from `lowest` to `end` in id order. Pages never
    // made are passed over, so a walk costs the entries, not the range of their ids.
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

    // The ids from `from` to the end of the first made page at or after it, cut at `end`;
    // an empty run at `end` when none is left. A table that answers its cells without
    // pages gives its whole range.
    virtual Run madeRun(unsigned from) const {
        const unsigned last = end_;
        from = std::max(from, base_);
        if (from >= last) {
            return {last, last};
        }
        std::size_t page = (from - base_) >> pageShift;
        while (page < pages_.size() && pages_[page] == nullptr) {
            ++page;
        }
        const std::uint64_t pageFirst = base_ + (static_cast<std::uint64_t>(page) << pageShift);
        if (page == pages_.size() || pageFirst >= last) {
            return {last, last};
        }
        const std::uint64_t pageStop = pageFirst + pageCells;
        return {std::max(from, static_cast<unsigned>(pageFirst)),
                static_cast<unsigned>(std::min<std::uint64_t>(pageStop, last))};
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
    // The pages made, each of pageCells cells: what the table costs.
    std::size_t pageCount() const { return madePages_; }

    // Makes room for the id's cell without registering anything, so that a set can check an
    // id before it stores the record: an id below the base, at or past the cell limit, or
    // whose page cannot be allocated throws, and the table stays as it was.
    void prepare(unsigned id) {
        if (madePage(id) == nullptr) {
            preparePage(id, true);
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
    // map[oldId] receives the new id. The cells from the new end to the old one are emptied:
    // a later registration past the new end must not bring old entries back.
    template <class F> unsigned compact(std::vector<unsigned>* map, F moved) {
        if (map != nullptr) {
            map->resize(end(), 0);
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
        dropFrom(next);
        setEnd(next);
        return next;
    }

    template <class Q>
    friend void remapCollection(CCollection<Q>& table, const std::vector<unsigned>& map);

    // Lets a derived table move `end` back after compacting its ids.
    void setEnd(unsigned end) {
        edits.touch();
        end_ = end;
        limit_ = end_ > base_ ? end_ - base_ : 0;
    }

private:
    static constexpr unsigned pageMask = pageCells - 1;

    // The made page of an id inside the range, else null. Pages are made for checked ids
    // only, so an id with a page needs no further check.
    P* madePage(unsigned id) const {
        const unsigned i = id - base_;
        return id >= base_ && i < span_ ? pages_[i >> pageShift] : nullptr;
    }

    // Checks the id and grows the range to it, then makes its page when asked; the page,
    // or null when none was asked for and none was made.
    [[gnu::noinline]] P* preparePage(unsigned id, bool make) {
        prepareRange(id);
        if (make) {
            makePage(id);
        }
        return pages_[(id - base_) >> pageShift];
    }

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

    // The id's range is prepared already.
    void makePage(unsigned id) {
        P*& page = pages_[(id - base_) >> pageShift];
        if (page != nullptr) {
            return;
        }
        try {
            page = new P[pageCells]();
        } catch (const std::bad_alloc&) {
            throwTableMemory(id);
        }
        ++madePages_;
    }

    // Empties the cells of the ids from `id` on, giving back the pages that lie wholly there.
    void dropFrom(unsigned id) {
        const std::size_t from = id > base_ ? id - base_ : 0;
        for (std::size_t page = from >> pageShift; page < pages_.size(); ++page) {
            P*& cells = pages_[page];
            if (cells == nullptr) {
                continue;
            }
            const std::size_t first = page << pageShift;
            if (first >= from) {
                delete[] cells;
                cells = nullptr;
                --madePages_;
            } else {
                std::fill(cells + (from - first), cells + pageCells, nullptr);
            }
        }
    }

    [[gnu::noinline, gnu::cold]] P* absentCell() {
        spare_ = nullptr;
        return &spare_;
    }

    [[gnu::noinline]] P* firstCell() {
        if (P* page = pages_[0]) {
            return &page[0];
        }
        return absentCell();
    }

    void freePages() {
        for (std::size_t page = 0; page < pages_.size(); ++page) {
            delete[] pages_[page];
        }
        madePages_ = 0;
    }

    void resetCells() {
        freePages();
        span_ = stepCells;
        pages_.reset(pagesFor(span_));
        steps_ = 2;
    }

    static std::size_t pagesFor(std::size_t cells) { return (cells + pageMask) >> pageShift; }

    // Grows the range to whole steps past cell i at once.
    void growTo(std::size_t i) {
        const std::size_t needed = (i / stepCells + 1) * stepCells;
        pages_.resize(pagesFor(needed));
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
    std::size_t madePages_ = 0;
    PointerCells<P*> pages_;
    P spare_ = nullptr;
};
