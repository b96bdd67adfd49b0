#pragma once

#include "formats/mesh/CMeshLineCreator.h"
#include "formats/mesh/VertexMergeTable.h"
#include "model/mesh/CElement.h"

#include <string>
#include <string_view>

class CComponentEntity;
class LineTokens;

// Reads ASCII STL (".stl"). Keywords in any letter case, tokens separated by blanks or tabs:
//
//   solid [name]                 a new component named by the first word (lower-cased)
//     facet normal nx ny nz      read over: the normal is computed when needed
//       outer loop               starts the facet's vertices
//         vertex x y z           x3; equal positions (in single precision) share one node
//       endloop                  a triangle when the loop had exactly three vertices
//     endfacet
//   endsolid [name]
//
// Facets outside a named solid go to one automatic component "Component". A vertex whose
// coordinates are not three finite decimals is refused with "Cannot create a node." and its
// facet makes no triangle; the read goes on. A file that ends inside a facet, or inside a solid
// before its endsolid, keeps its whole facets and says it was cut. Binary STL is not read.
class CSTLascModelCreator : public CMeshLineCreator {
public:
    explicit CSTLascModelCreator(const std::wstring& path);

    VertexMergeTable vertexSet;
    unsigned nextComponentId = 1;
    unsigned loopVertexCount = 0;
    // A vertex of the current facet was refused: the facet makes no triangle.
    bool loopRefused = false;
    // Where the last line left the read: inside a facet, inside a solid.
    bool inFacet = false;
    bool inSolid = false;
    CComponentEntity* currentComponent = nullptr;
    CTria scratchTriangle;

protected:
    void startRead() override;
    void readLines() override;
    void finishRead() override;

private:
    void readLine(std::string_view line);
    void startSolid(LineTokens& tokens);
    void addVertex(LineTokens& tokens);
    void endLoop();
    void reportCut() const;

    std::string line_;
};
