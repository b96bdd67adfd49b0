#pragma once

#include "model/tree/CEntityGroup.h"

#include <string>

// The plain group of the model tree.
class CBranchGroup : public CEntityGroup {
public:
    using CEntityGroup::accept;
    using CEntityGroup::CEntityGroup;

    void accept(CApplicationVisitor& visitor) override { visitor.visitBranchGroup(*this); }
    // A copy of the group, its own sets and its children; the value sets are not copied.
    CEntityNode* clone(CEntityNode* unused) override;
};
