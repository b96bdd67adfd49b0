#pragma once

#include "formats/mesh/CMeshLineCreator.h"

#include <string>
#include <string_view>
#include <vector>

class CComponentEntity;
class LineTokens;

// Reads the vertices, groups and faces of Wavefront OBJ (".obj"); tokens are separated by
// blanks or tabs, keywords in any letter case:
//
//   v x y z [w]          a node, numbered from 1 in file order (never merged)
//   g name [name2]       a component named by the last of up to two names, lower-cased
//   f r1 r2 r3 ...       triangles of the current component; a reference is the vertex
//                        index before any "/" (7, 7/2, 7//3, 7/2/3), negative ones count
//                        back from the last vertex read; four references split along
//                        r1-r3, more are fanned from r1, fewer than three make nothing
//
// A backslash at the end of a line continues it on the next line. A face with a reference
// that names no vertex (no whole number, 0, or before the first vertex) is refused with
// "Line : n" and the line; the read goes on.
//
// Faces before any "g" line go to one automatic component "Component". Texture
// coordinates, normals, objects, smoothing groups and materials are read over.
class CWavefrontObjModelCreator : public CMeshLineCreator {
public:
    // The palette colour of the next component, for the whole run of the program: the
    // components of a second file go on with the colours where the first one left off.
    static int groupColourIndex;

    explicit CWavefrontObjModelCreator(const std::wstring& path);

    unsigned nextComponentId = 1;
    CComponentEntity* currentComponent = nullptr;

protected:
    void startRead() override;
    void readLines() override;

private:
    void readLine(std::string_view line);
    void addVertex(LineTokens& tokens);
    void startGroup(LineTokens& tokens);
    void addFace(LineTokens& tokens);
    void makeComponent(const std::wstring& name);
    static bool endsInContinuation(std::string& line);
    // The node id a reference names; 0 (no node) for a reference that is no whole number,
    // is 0 or lies before the first vertex.
    unsigned vertexReference(std::string_view token) const;
    void addTriangle(unsigned a, unsigned b, unsigned c);
    std::wstring failureText() const;

    std::string line_;
    std::string continued_;
    std::size_t firstLineNumber_ = 0;
    std::vector<unsigned> corners_;
};
