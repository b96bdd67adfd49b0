#pragma once

#include "model/values/CValueSet.h"

#include <string>
#include <vector>

// The owned list of value sets of a group, in insertion order.
class CValueSetCollection {
public:
    CValueSetCollection() = default;
    virtual ~CValueSetCollection();
    CValueSetCollection(const CValueSetCollection&) = delete;
    CValueSetCollection& operator=(const CValueSetCollection&) = delete;

    // Takes ownership.
    void add(CValueSet* set) { sets.push_back(set); }
    unsigned count() const { return static_cast<unsigned>(sets.size()); }
    CValueSet* get(unsigned i) const { return i < sets.size() ? sets[i] : nullptr; }
    // Deletes the sets after the first count ones.
    void truncate(unsigned count);
    // The first set whose whole name equals the given one without regard to letter case.
    CValueSet* findByName(const std::wstring& name) const;
    // Of the sets of that name, the first whose values belong to the entity (a model can hold
    // several of one name, each for its own grid); without one, the first of that name.
    CValueSet* findByName(const std::wstring& name, const CEntityNode& entity) const;
    // Sets are listed, scaled and found by their names, so a set from `first` on whose name an
    // earlier set holds (letter case aside) gets a name of its own; the first set of a name
    // keeps it. The new name adds in brackets the name of the file at sourcePath where an
    // earlier holder came before that file (an import), else the set's kind ("per element",
    // "per node") where no earlier holder has it, and a number where that leaves the name taken.
    void keepNamesApart(unsigned first, const std::wstring& sourcePath);

private:
    std::vector<CValueSet*> sets;
};
