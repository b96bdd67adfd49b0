#pragma once

#include "model/values/CValueSet.h"

#include <memory>
#include <string>

class CFloatValueSet;

// A vector result listed as one entry of a value-set collection: it groups the three scalar
// sets of its components under one name and holds no numbers itself. The components are
// borrowed (whoever made them keeps them alive longer than this set) unless adopted; any may
// be missing.
// Value operations pass through to the selected component, which is x from construction on.
class CVectorValueSet : public CValueSet {
public:
    static constexpr int selectX = 0;
    static constexpr int selectY = 1;
    static constexpr int selectZ = 2;

    explicit CVectorValueSet(const std::wstring& name) : CValueSet(name, 1, perNode) {}
    // Frees only the components it adopted.
    ~CVectorValueSet() override;

    // Forgets the three components; the sets themselves stay as they are.
    void clear() override;
    // Shares the components; the clone is per node with an empty unit, whatever this is.
    CValueSet* clone() const override;
    unsigned getCount() const override;
    unsigned getFirstIndex() const override;
    unsigned getEndIndex() const override;

    // A vector has no single value to hand out: throws NotImplementedException.
    virtual double valueAt(unsigned index) const;
    virtual void setValue(unsigned index, double value);
    // False, with out untouched, when there is no selected component.
    virtual bool getValue(unsigned index, double& out) const;

    // Places a component that belongs to no collection (a bout file's) in the slot selectX,
    // selectY or selectZ; the vector keeps it until it is replaced or the vector dies.
    void adoptComponent(int slot, std::unique_ptr<CFloatValueSet> component);

    CFloatValueSet* xComponent = nullptr;
    CFloatValueSet* yComponent = nullptr;
    CFloatValueSet* zComponent = nullptr;
    int selectedComponent = selectX;

private:
    CFloatValueSet* selected() const;

    std::unique_ptr<CFloatValueSet> adopted[3];
};
