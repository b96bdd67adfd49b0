#pragma once

#include "formats/mesh/CModelFileWriter.h"
#include "model/containers/CCollection.h"

#include <string>
#include <string_view>
#include <vector>

class CBranchGroup;
class CComponentEntity;
class CElementSet;
class CEntityGroup;
class CNode;
class CNodeSet;

// Writes a model, or one group of it, as Nastran bulk data in small fixed fields that the
// Nastran reader reads back:
//
//   $$ / $$  GRID Data / $$      then GRID    <id>            <x>     <y>     <z>
//   CPOINT, CROD, CTRIA3, CQUAD4, CHEXA blocks (only for stores that hold elements):
//                                <id>    <component id>  <node ids ...>   (CHEXA goes on at "+")
//   the HyperMesh block:         $HMNAME COMP <id> "name" / $HMCOLOR COMP <id> <index> / $
//
// Only the group's own node and element sets are written; components below it are all
// listed, and each element card carries the id of the last component that lists it.
class CNastranFileWriter : public CModelFileWriter {
public:
    // The largest id that "%8d" keeps inside its eight columns.
    static constexpr long long maxFieldId = 99999999;

    CNastranFileWriter() = default;
    ~CNastranFileWriter() override = default;

    void visitComponent(CComponentEntity& component) override;
    void visitVisualVector(CEntityGroup&) override {}
    void visitBranchGroup(CBranchGroup& group) override;
    void visitContour(CEntityGroup&) override {}

    bool write(CModel* target, const std::wstring& path) override;
    std::wstring getFormatName() const override { return L"Nastran"; }

    // False, with no file made or replaced, for a null group, a file that cannot be
    // written, or a value that no field can hold (an id past eight digits, a coordinate that
    // is not a finite number).
    bool writeEntity(CBranchGroup* group, const std::wstring& path);

    // The eight columns of a GRID coordinate: "%.6f" cut to eight characters, which keeps
    // every integer digit up to 99999999 (the cut drops decimals only); larger magnitudes
    // are written as a mantissa and an exponent ("1.2346E8") that the reader reads back.
    // False for a value that is not a finite number.
    static bool coordinateField(double value, std::string& out);

    // By element id, the component that lists it (the last one to list it), if any.
    CCollection<const CComponentEntity*> componentOf;
    std::vector<CComponentEntity*> components;

private:
    bool writeGrids(CNodeSet* nodes);
    bool writeGrid(const CNode& node);
    bool writeElements(CElementSet* elements);
    template <class T>
    bool writeCards(CArray<T>* store, std::string_view card, std::string_view title);
    bool writeHyperMeshComponents();
    // Appends "%8d" of the id; false when the id needs more than eight columns.
    static bool appendId(std::string& out, long long id);

    std::string line_;
    std::string field_;
};
