#pragma once

#include <string>

// One named column of result data: one value per node or per element, indexed by its id.
class CValueSet {
public:
    static constexpr int perElement = 1;
    static constexpr int perNode = 2;

    CValueSet(const std::wstring& name, int kind, int location)
        : kind(kind), name(name), location(location) {}
    virtual ~CValueSet() = default;
    CValueSet(const CValueSet&) = delete;
    CValueSet& operator=(const CValueSet&) = delete;

    virtual void clear() = 0;
    // A new, empty set of the same class and name; the caller owns it.
    virtual CValueSet* clone() const = 0;
    virtual unsigned getCount() const = 0;
    virtual int getTag() const { return tag; }
    virtual unsigned getFirstIndex() const = 0;
    virtual unsigned getEndIndex() const = 0;

    int kind;
    std::wstring name;
    std::wstring unit;
    int tag = 0;
    unsigned firstIndex = 0;
    // perElement: indices are element ids; perNode: node ids.
    int location;
};
