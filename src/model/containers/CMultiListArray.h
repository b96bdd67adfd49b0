#pragma once

#include "foundation/MessageException.h"
#include "model/containers/CAutoArray.h"
#include "model/containers/DenseTableLimit.h"
#include "model/containers/PagedCells.h"

#include <algorithm>
#include <new>

// One overflow record of a short list.
template <class T> struct CListArrayBacket {
    CListArrayBacket* next = nullptr;
    T value{};
};

// A short list: the first N items held in place, the rest in a chain of overflow records that
// the owning table supplies.
template <class T, unsigned N> class CListArray {
public:
    unsigned count() const { return count_; }

    // An index at or past the count throws OutOfIndexException.
    const T& at(unsigned i) const {
        if (i >= count_) {
            throw OutOfIndexException();
        }
        if (i < N) {
            return items[i];
        }
        const CListArrayBacket<T>* record = head;
        for (unsigned step = N; step < i; ++step) {
            record = record->next;
        }
        return record->value;
    }

    void add(const T& value, CAutoArray<CListArrayBacket<T>>& pool) {
        if (count_ < N) {
            items[count_++] = value;
            return;
        }
        CListArrayBacket<T>* record = pool.add(CListArrayBacket<T>{nullptr, value});
        if (tail != nullptr) {
            tail->next = record;
        } else {
            head = record;
        }
        tail = record;
        ++count_;
    }

private:
    unsigned count_ = 0;
    T items[N] = {};
    CListArrayBacket<T>* head = nullptr;
    CListArrayBacket<T>* tail = nullptr;
};

// A table from an id to a short list of T. Lists grow in blocks of 16384, overflow records
// in blocks of 1024, and the id index in pages that follow the ids in use; nothing is given
// back before the table is destroyed.
template <class T, unsigned N> class CMultiListArray {
public:
    using List = CListArray<T, N>;

    CMultiListArray() : records(1024), lists(16384) {}
    CMultiListArray(const CMultiListArray&) = delete;
    CMultiListArray& operator=(const CMultiListArray&) = delete;

    // Appends the value to the id's list, taking a new list on the id's first value. An id
    // at or past idTableLimit throws OutOfIndexException, memory that cannot be had a
    // MessageException.
    void add(unsigned id, const T& value) {
        List* list = index.get(id);
        if (list == nullptr) {
            if (id >= idTableLimit) {
                throwBeyondTableLimit(id);
            }
            try {
                index.reserve(id);
            } catch (const std::bad_alloc&) {
                throwTableMemory(id);
            }
            list = lists.add(List{});
            index.store(id, list);
            end = std::max(end, id + 1);
        }
        list->add(value, records);
    }

    // The id's list, or null when it has none.
    const List* find(unsigned id) const { return index.get(id); }
    // One past the highest id that has a list.
    unsigned count() const { return end; }

private:
    CAutoArray<CListArrayBacket<T>> records;
    CAutoArray<List> lists;
    PagedCells<List*> index;
    unsigned end = 0;
};
