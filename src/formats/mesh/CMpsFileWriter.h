#pragma once

#include "formats/mesh/CModelFileWriter.h"

#include <string>

class CBranchGroup;
class CComponentEntity;
class CEntityGroup;

// Writes the element-id list of every component as an MPS table, ten ids to a line:
//
//   <table node>
//   name            = <name>
//   index           = <id>
//   number_of_node  = <n>
//   colum           = 10
//   row             = <lines of ids>
//   delimiter       = " "
//   <data>
//   <ids, "%8d " each>
//   </data>
//   </table node>
//   (empty line)
//
// Nothing else of the model is written, and nothing is counted.
class CMpsFileWriter : public CModelFileWriter {
public:
    static constexpr unsigned columns = 10;

    void visitComponent(CComponentEntity& component) override;
    void visitVisualVector(CEntityGroup&) override {}
    void visitBranchGroup(CBranchGroup& group) override;
    void visitContour(CEntityGroup&) override {}

    bool write(CModel* target, const std::wstring& path) override;
    std::wstring getFormatName() const override { return L"Mps"; }

private:
    std::string text_;
};
