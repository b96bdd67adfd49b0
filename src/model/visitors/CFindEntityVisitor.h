#pragma once

#include "model/tree/CApplicationVisitor.h"

#include <string>

// Finds the branch group with exactly the given name (letter case counts). Every branch
// group is compared, parents before children, so the last match in that order wins;
// components, contours and vector-arrow groups are neither compared nor entered.
class CFindEntityVisitor : public CApplicationVisitor {
public:
    explicit CFindEntityVisitor(std::wstring wanted) : name(std::move(wanted)) {}

    void visitComponent(CComponentEntity&) override {}
    void visitVisualVector(CEntityGroup&) override {}
    void visitBranchGroup(CBranchGroup& group) override;
    void visitContour(CEntityGroup&) override {}

    std::wstring name;
    CBranchGroup* found = nullptr;
};
