#pragma once

#include "formats/mesh/CModelFileWriter.h"
#include "model/containers/CIdMap.h"

#include <string>
#include <string_view>
#include <vector>

class CElementSet;
class CFloatValueSet;
class CNodeSet;
class CValueSetCollection;

// Gathers the node sets, element sets and value-set collections that branch groups own
// themselves, in pre-order; other entities add nothing and are not entered.
class CCollectSetVisitor : public CApplicationVisitor {
public:
    CCollectSetVisitor(std::vector<CNodeSet*>* nodeSets, std::vector<CElementSet*>* elementSets,
                       std::vector<CValueSetCollection*>* valueSetCollections)
        : nodeSets(nodeSets), elementSets(elementSets), valueSetCollections(valueSetCollections) {}

    void visitComponent(CComponentEntity&) override {}
    void visitVisualVector(CEntityGroup&) override {}
    void visitBranchGroup(CBranchGroup& group) override;
    void visitContour(CEntityGroup&) override {}
    void visitChildren(CBranchGroup& group);

    std::vector<CNodeSet*>* nodeSets;
    std::vector<CElementSet*>* elementSets;
    std::vector<CValueSetCollection*>* valueSetCollections;
};

// Writes the root's nodes, triangles, quadrilaterals and rods and its float value sets of
// values per node (those per element are left out, and a line names them) as
// FieldView unstructured text, a file that CFieldViewModelCreator reads back: the reader
// numbers nodes and faces by their order, so the faces refer to nodes by their written
// position, and each count is the number of lines that follow it.
class CFieldViewFileWriter : public CModelFileWriter {
public:
    static constexpr unsigned valuesPerRow = 6;
    static constexpr std::size_t columnWidth = 12;

    CFieldViewFileWriter() = default;
    ~CFieldViewFileWriter() override = default;

    void visitComponent(CComponentEntity&) override {}
    void visitVisualVector(CEntityGroup&) override {}
    void visitBranchGroup(CBranchGroup&) override {}
    void visitContour(CEntityGroup&) override {}

    // False for a null model, a file that does not open, or a write that failed (the
    // message of a model error is posted).
    bool write(CModel* target, const std::wstring& path) override;
    std::wstring getFormatName() const override { return L"FieldView"; }

    // A value in exactly one 12-character column: " %.5e" (" %.4e" below zero), with
    // fewer digits where the exponent needs three; NaN and infinities right-aligned.
    static std::string formatValue(double value);

    std::vector<CNodeSet*> nodeSets;
    std::vector<CElementSet*> elementSets;
    std::vector<CValueSetCollection*> valueSetCollections;

private:
    void forgetEarlierWrite();
    void writeSections();
    void writeHeader();
    void writeVariableNames();
    void writeNodes();
    void writeBoundaryFaces();
    void writeVariables();
    void writeValueSet(const CFloatValueSet* set);
    void put(std::string_view text);
    std::wstring leftOutText() const;

    // The written position (from 1) of every node id; 0 where no node was written. It
    // follows the node ids in use, however far apart they lie.
    CIdMap nodePositions;
    std::vector<const CFloatValueSet*> writtenSets;
    // Sets of values per element, which the file cannot hold.
    std::vector<const CFloatValueSet*> leftOut;
};
