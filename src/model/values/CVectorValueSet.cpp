/*
 * Routes the value-set interface of a vector result to one of three scalar component sets, which
 * are either borrowed or adopted. selected() maps selectedComponent to the x, y or z pointer. The
 * count, index and value methods ask that component, and answer 0 or false, or do nothing, when it
 * is null. adoptComponent sets the public pointer for a slot and keeps ownership in the matching
 * adopted entry, so that pointer stays valid for as long as the vector lives.
 */
#include "model/values/CVectorValueSet.h"

#include "foundation/NotImplementedException.h"
#include "model/values/CFloatValueSet.h"

CFloatValueSet* CVectorValueSet::selected() const {
    // Any value other than 0, 1 or 2 selects nothing, and every caller below treats that like a
    // missing component.
    switch (selectedComponent) {
    case selectX:
        return xComponent;
    case selectY:
        return yComponent;
    case selectZ:
        return zComponent;
    default:
        return nullptr;
    }
}

CVectorValueSet::~CVectorValueSet() = default;

void CVectorValueSet::adoptComponent(int slot, std::unique_ptr<CFloatValueSet> component) {
    CFloatValueSet** slots[] = {&xComponent, &yComponent, &zComponent};
    // An out-of-range slot leaves all three pointers as they were; the component is then destroyed
    // when the parameter goes out of scope.
    if (slot < selectX || slot > selectZ)
        return;
    *slots[slot] = component.get();
    // The raw pointer was taken before this move, so it names the object now held here; a
    // component adopted earlier in the same slot is freed by this assignment.
    adopted[slot] = std::move(component);
}

void CVectorValueSet::clear() {
    xComponent = nullptr;
    yComponent = nullptr;
    zComponent = nullptr;
}

CValueSet* CVectorValueSet::clone() const {
    auto* copy = new CVectorValueSet(name);
    copy->tag = tag;
    copy->xComponent = xComponent;
    copy->yComponent = yComponent;
    copy->zComponent = zComponent;
    return copy;
}

unsigned CVectorValueSet::getCount() const {
    const CFloatValueSet* component = selected();
    return component != nullptr ? component->getCount() : 0;
}

unsigned CVectorValueSet::getFirstIndex() const {
    const CFloatValueSet* component = selected();
    return component != nullptr ? component->getFirstIndex() : 0;
}

unsigned CVectorValueSet::getEndIndex() const {
    const CFloatValueSet* component = selected();
    return component != nullptr ? component->getEndIndex() : 0;
}

double CVectorValueSet::valueAt(unsigned) const {
    throw NotImplementedException();
}

void CVectorValueSet::setValue(unsigned index, double value) {
    if (CFloatValueSet* component = selected()) {
        component->setValue(index, value);
    }
}

bool CVectorValueSet::getValue(unsigned index, double& out) const {
    const CFloatValueSet* component = selected();
    return component != nullptr && component->getValue(index, out);
}
