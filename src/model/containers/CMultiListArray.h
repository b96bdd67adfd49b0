#pragma once

#include "foundation/MessageException.h"
#include "model/containers/CAutoArray.h"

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

// A table from an id to a short list of T. Lists and the id index grow in blocks of 16384,
// overflow records in blocks of 1024; nothing is given back before the table is destroyed.
template <class T, unsigned N> class CMultiListArray {
public:
    using List = CListArray<T, N>;

    CMultiListArray() : records(1024), lists(16384), index(16384) {}
    CMultiListArray(const CMultiListArray&) = delete;
    CMultiListArray& operator=(const CMultiListArray&) = delete;

    // Appends the value to the id's list, taking a new list on the id's first value.
    void add(unsigned id, const T& value) {
        List* list = index.get(id);
        if (list == nullptr) {
            list = lists.add(List{});
            index.set(id, list);
        }
        list->add(value, records);
    }

    // The id's list, or null when it has none.
    const List* find(unsigned id) const { return index.get(id); }
    // One past the highest id that has a list.
    unsigned count() const { return index.count(); }

private:
    CAutoArray<CListArrayBacket<T>> records;
    CAutoArray<List> lists;
    CAutoArray<List*> index;
};
