#pragma once

#include "model/tree/CApplicationVisitor.h"

#include <map>
#include <memory>
#include <string>

class CRuler;

// Gives every value-set name of the tree a colour scale in the model's map. A name that has a
// scale already keeps it with its settings, so after an append only new names get new scales.
class CMakeRreRulerVisitor : public CApplicationVisitor {
public:
    explicit CMakeRreRulerVisitor(std::map<std::wstring, std::unique_ptr<CRuler>>* rulers)
        : rulers(rulers) {}

    void visitComponent(CComponentEntity&) override {}
    void visitVisualVector(CEntityGroup&) override {}
    void visitBranchGroup(CBranchGroup& group) override;
    void visitContour(CEntityGroup&) override {}

    std::map<std::wstring, std::unique_ptr<CRuler>>* rulers;
};
