#pragma once

#include "formats/mesh/CModelFileWriter.h"
#include "model/containers/CIdMap.h"

#include <cstdint>
#include <string>
#include <vector>

class CBranchGroup;
class CComponentEntity;
class CElementSet;
class CEntityGroup;
class CNode;
class CNodeSet;

// Writes a model as Wavefront OBJ: the nodes of the root's node set in id order as "v" lines
// ("%e"), one "vn" per triangle and quadrilateral of the root's element set, then per
// component "g <name>" and its faces as "f v//n ...". Other element classes are not written.
//
// Where node ids lie close, every id between them has a line (a placeholder at the origin
// where no node has it), so there a vertex index is the node id less a constant; across a gap
// of more than largestFilledGap ids the numbering goes on densely, so the file keeps in
// proportion to the nodes however sparse their ids. A corner that no node of the set gives
// has a placeholder vertex of its own, as an id inside the range always had.
class CWavefrontObjFileWriter : public CModelFileWriter {
public:
    void visitComponent(CComponentEntity& component) override;
    void visitVisualVector(CEntityGroup&) override {}
    void visitBranchGroup(CBranchGroup& group) override;
    void visitContour(CEntityGroup&) override {}

    bool write(CModel* target, const std::wstring& path) override;
    std::wstring getFormatName() const override { return L"WavefrontOBJ"; }

    static constexpr unsigned largestFilledGap = 16;

    // By element id: the 1-based number of the element's "vn" line, 0 for none. It follows
    // the element ids in use, however far apart they lie.
    CIdMap normalIndex;
    // The 1-based number of the "v" line written for a node id.
    std::uint32_t vertexIndexOf(unsigned id) const;

private:
    void writeVertices(CNodeSet* nodes, CElementSet* elements);
    void writeVertex(const CNode* node);
    void writeNormals(CNodeSet* nodes, CElementSet* elements);

    // Ids from firstId up to the next run's are written in a row: their vertex index is the
    // id plus offset. Ids without large gaps make a single run.
    struct Run {
        unsigned firstId;
        std::int64_t offset;
    };
    std::vector<Run> runs_;
    std::string text_;
};
