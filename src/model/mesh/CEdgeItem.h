#pragma once

// An undirected edge: the smaller node id first.
struct CEdgeKey {
    CEdgeKey() = default;
    CEdgeKey(unsigned a, unsigned b) { set(a, b); }
    void set(unsigned a, unsigned b) {
        first = a < b ? a : b;
        second = a < b ? b : a;
    }
    void clear() { first = second = 0; }
    bool operator<(const CEdgeKey& other) const {
        return first < other.first || (first == other.first && second < other.second);
    }

    unsigned first = 0;
    unsigned second = 0;
};

// One record of an overflow chain; records come from a store of the item's user and
// outlive the item, which only links them.
struct CEdgeOverflow {
    void setValue(unsigned v) { value = v; }

    CEdgeOverflow* next = nullptr;
    unsigned value = 0;
};

// The ids attached to one edge: five inline, the rest in a chain of overflow records.
struct CEdgeItem {
    // Only while fewer than five ids are held.
    void addInline(unsigned value) {
        if (count < 5) {
            inlineIds[count++] = value;
        }
    }
    // Only from the sixth id on.
    void addOverflow(CEdgeOverflow* record) {
        if (count < 5) {
            return;
        }
        if (tail != nullptr) {
            tail->next = record;
        } else {
            head = record;
        }
        tail = record;
        ++count;
    }
    bool get(unsigned i, unsigned& out) const {
        if (i < 5) {
            out = inlineIds[i];
            return true;
        }
        if (i >= count) {
            return false;
        }
        const CEdgeOverflow* record = head;
        for (unsigned step = 5; record != nullptr && step < i; ++step) {
            record = record->next;
        }
        if (record == nullptr) {
            return false;
        }
        out = record->value;
        return true;
    }

    CEdgeOverflow* tail = nullptr;
    unsigned inlineIds[5] = {};
    CEdgeOverflow* head = nullptr;
    unsigned count = 0;
};
