#pragma once

#include "foundation/MessageException.h"
#include "model/CArray.h"
#include "model/CEditStamp.h"
#include "model/DenseTableLimit.h"
#include "model/PointerCells.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <new>
#include <type_traits>
#include <vector>

// An id table: the id, less `base`, is the position of its pointer cell. The table grows in
// steps of 10000 cells and owns nothing it points to. Ids at or past `end` answer the first
// cell (the cell of id `base`), so callers test an id against `end()` before they write.
template <class P> class CCollection : public CArray<P> {
    static_assert(std::is_pointer_v<P>, "an id table holds pointers");

public:
    static constexpr unsigned stepCells = 10000;

    CCollection() { resetCells(); }
    ~CCollection() override = default;
    CCollection(const CCollection&) = delete;
    CCollection& operator=(const CCollection&) = delete;

    unsigned count() const override { return end_; }

    P* address(unsigned id) override {
        const unsigned i = id - base_;
        return i < limit_ ? &cells_[i] : &cells_[0];
    }

    // Forgets every entry: 10000 null cells again; `base` stays.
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
    // below `base`, or idTableLimit or more above it, throws OutOfIndexException; cells that
    // cannot be allocated, a MessageException.
    virtual void set(unsigned id, P pointer) {
        prepare(id);
        edits.touch();
        const unsigned i = id - base_;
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
        cells_[i] = pointer;
    }

    // The entry of an id inside the table's range, else null (never the first cell).
    P find(unsigned id) { return id < end() ? this->at(id) : nullptr; }

    // Adds one step of 10000 null cells.
    void growTable() { growTo(cells_.size()); }

    unsigned base() const { return base_; }
    bool isEmpty() const { return empty_; }

    // Moves with every registration and removal; whoever edits the registered records in
    // place touches it too.
    CEditStamp edits;
    unsigned steps() const { return steps_; }
    std::size_t cellCount() const { return cells_.size(); }

    // Makes room for the id's cell without registering anything, so that a set can check an
    // id before it stores the record: an id below the base, at or past the cell limit, or
    // whose cells cannot be allocated throws, and the table stays as it was.
    void prepare(unsigned id) {
        if (id < base_ || id == std::numeric_limits<unsigned>::max()) {
            throw OutOfIndexException(L"Out of Index at CCollection");
        }
        const unsigned i = id - base_;
        if (i >= idTableLimit) {
            throwBeyondTableLimit(id);
        }
        if (i >= cells_.size()) {
            try {
                growTo(i);
            } catch (const std::bad_alloc&) {
                throwTableMemory(id);
            }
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
    // map[oldId] receives the new id. The cells between the new end and the old one are
    // emptied: a later registration past the new end must not bring old entries back.
    template <class F> unsigned compact(std::vector<unsigned>* map, F moved) {
        if (map != nullptr) {
            map->resize(end(), 0);
        }
        unsigned next = lowest();
        const unsigned oldEnd = end();
        for (unsigned i = lowest(); i < oldEnd; ++i) {
            P entry = this->at(i);
            if (entry == nullptr) {
                continue;
            }
            set(next, entry);
            moved(entry, i, next);
            if (map != nullptr) {
                (*map)[i] = next;
            }
            ++next;
        }
        for (unsigned id = next; id < oldEnd; ++id) {
            cells_[id - base_] = nullptr;
        }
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
    void resetCells() {
        cells_.reset(stepCells);
        steps_ = 2;
    }

    // Grows to whole steps past cell i at once.
    void growTo(std::size_t i) {
        const std::size_t needed = (i / stepCells + 1) * stepCells;
        cells_.resize(needed);
        steps_ = static_cast<unsigned>(needed / stepCells + 1);
    }

    unsigned steps_ = 2;
    bool empty_ = true;
    unsigned base_ = 0;
    unsigned lowest_ = 0;
    unsigned end_ = 0;
    unsigned limit_ = 0;
    PointerCells<P> cells_;
};
