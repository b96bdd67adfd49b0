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
class CNodeSet;

// Writes a model as Wavefront OBJ: every node slot of the root's node set from its lowest id
// as a "v" line ("%e"; ids without a node get a placeholder at the origin, so a vertex index
// is always the node id plus vertexIndexOffset), one "vn" per triangle and quadrilateral of
// the root's element set, then per component "g <name>" and its faces as "f v//n ...".
// Other element classes are not written.
class CWavefrontObjFileWriter : public CModelFileWriter {
public:
    void visitComponent(CComponentEntity& component) override;
    void visitVisualVector(CEntityGroup&) override {}
    void visitBranchGroup(CBranchGroup& group) override;
    void visitContour(CEntityGroup&) override {}

    bool write(CModel* target, const std::wstring& path) override;
    std::wstring getFormatName() const override { return L"WavefrontOBJ"; }

    // By element id: the 1-based number of the element's "vn" line, 0 for none. It follows
    // the element ids in use, however far apart they lie.
    CIdMap normalIndex;
    std::int32_t vertexIndexOffset = 0;

private:
    void writeVertices(CNodeSet* nodes);
    void writeNormals(CNodeSet* nodes, CElementSet* elements);

    std::string text_;
};
