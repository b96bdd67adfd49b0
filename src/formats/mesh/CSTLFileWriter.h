#pragma once

#include "formats/mesh/CModelFileWriter.h"

#include <string>

class CBranchGroup;
class CComponentEntity;
class CEntityGroup;

// Writes the triangles of every component as ASCII STL, one solid per component:
//
//   solid <name>
//   facet normal   <nx> <ny> <nz>        the computed unit normal, "%13.10f"
//       outer loop
//          vertex <x> <y> <z>            x3, "%13e"
//       endloop
//   endfacet
//   endsolid
//
// Other element classes are not written. Both counts report the facets written.
class CSTLFileWriter : public CModelFileWriter {
public:
    void visitComponent(CComponentEntity& component) override;
    void visitVisualVector(CEntityGroup&) override {}
    void visitBranchGroup(CBranchGroup& group) override;
    void visitContour(CEntityGroup&) override {}

    bool write(CModel* target, const std::wstring& path) override;
    std::wstring getFormatName() const override { return L"STL"; }

private:
    std::string text_;
};
