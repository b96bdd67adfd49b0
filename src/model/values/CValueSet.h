#pragma once

#include <string>
#include <vector>

class CEntityNode;

// One named column of result data: one value per node or per element, indexed by its id.
// Ids mean something only in the node or element set they were read for: a model that holds
// several node sets numbers each from 1, so the set also knows whose ids it indexes.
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

    // Whether the values are those of the entity's nodes (per node) or elements (per element):
    // its node or element set is that of one of the domains, or, without domains, that of
    // the group whose collection holds this set (the nearest one above the entity that has a
    // collection), which is the model's own sets for every reader.
    bool belongsTo(const CEntityNode& entity) const;

    int kind;
    std::wstring name;
    std::wstring unit;
    int tag = 0;
    unsigned firstIndex = 0;
    // perElement: indices are element ids; perNode: node ids.
    int location;
    // The entities whose sets the indices address, where a reader made sets of its own for
    // them (a grid's group); empty for values of the model's own sets. Not owned: they are
    // groups of the same model and live as long as the set.
    std::vector<const CEntityNode*> domains;
};
