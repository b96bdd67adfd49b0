#pragma once

#include "view/GLViewTypes.h"

#include "model/mesh/CElementVisitor.h"
#include "view/CDrawAgent.h"

#include <vector>

class CElement;
class CGLArrayRecording;
class CNode;
class CNodeSet;

// Emits the vertices of one element at a time in OpenGL immediate mode, as edges or as faces,
// resolving its node ids through the node set of the component being drawn.
//
// Consecutive elements that draw the same kind of primitive share one glBegin/glEnd: the
// primitive stays open from one element to the next, so a caller that changes GL state other
// than the current colour, normal or material between elements, or after the last one, calls
// flush() first. Edges are drawn as separate line segments, which give the same picture as the
// line loops and strips of each element.
class CGLDrawAgent : public CDrawAgent, public CElementVisitor {
public:
    static constexpr int edges = 1;
    static constexpr int faces = 2;

    CGLDrawAgent() = default;

    // The agent's state in the current rendering context: point size 10, no face culling, and
    // the next pixel blit places the raster position. Call it again for every new context.
    void init();
    // 1: cull front faces; 2: cull back faces; anything else: no culling.
    void setCullMode(CullMode mode) override;
    // Lays an RGBA block (rows bottom-up, 4-byte aligned) over the picture, its alpha being the
    // weight of the picture underneath: 0 covers it, 255 leaves it as it is. Its lower left
    // corner goes where the model point (x, y, z) falls in the window, with the matrices of the
    // first blit after init() or setRasterPending(), and stays there for the later ones, even
    // where the point lies outside the view volume. A null block draws nothing.
    void drawPixels(int width, int height, double x, double y, double z, const void* rgba) override;
    void setRasterPending() { rasterPending = true; }
    // Closes the primitive left open for the next element.
    void flush() override;
    // A colour found for a vertex's node becomes the diffuse material when lit, else the
    // current colour; a node without one keeps the colour before it.
    void setNodeColors(const NodeColors* colors) override { nodeColors = colors; }
    // The current colour, and the diffuse material of both sides, for what follows.
    void setColor(const float rgba[4]);
    void setDiffuse(const float rgba[4]);
    // GL state of the drawing under way, sent or recorded with it.
    void enable(unsigned capability);
    void disable(unsigned capability);
    void polygonOffset(float factor, float units);
    void material(unsigned face, unsigned name, const float* values, unsigned count);
    // One point at the node, in the points primitive open or a new one.
    void nodePoint(const CNode* n);

    void visitPoint(CPoint& element) override;
    void visitPoints(CPoints& element) override;
    void visitRod(CRod& element) override;
    void visitTria(CTria& element) override;
    void visitQuad(CQuad& element) override;
    void visitTetra(CTetra& element) override;
    void visitHexa(CHexa& element) override;
    void visitPenta(CPenta& element) override;
    void visitPyram(CPyram& element) override;
    void visitPolygon(CPolygon& element) override;

    int drawMode = faces;
    // Faces take the lit colour from the material rather than the current colour.
    bool lit = true;
    const NodeColors* nodeColors = nullptr;
    float pointSize = 10.0F;
    // Set while a drawing is recorded: what would be sent goes there.
    CGLArrayRecording* recording = nullptr;
    CNodeSet* nodeSet = nullptr;

private:
    static constexpr unsigned noPrimitive = ~0U;

    // Fills nodes[0..n) with the element's first n nodes; false when one is missing.
    bool resolve(const CElement& element, unsigned n);
    // The element's nodes that the set holds, in order, into `found`.
    void resolveFound(const CElement& element);
    void drawPolyhedron(const CPolygon& element);
    void begin(unsigned primitive);
    void end();
    void setNormal(const double normal[3]);
    // Sets the unit normal of the plane through a, b and c; false, with nothing set, when they
    // lie on one line.
    bool normalOf(const CNode* a, const CNode* b, const CNode* c);
    // Sets the unit normal of the polygon through the nodes from the first three of them that
    // span a plane; false, with nothing set, for one of no area (all its nodes on one line).
    bool outlineNormal(const std::vector<const CNode*>& outline);
    // The vertex of a node, preceded by its colour while node colours are set.
    void vertex(const CNode* n);
    void point3(const CNode* n);
    void nodeColor(const CNode* n);
    void setPointSize(float size);
    void line(const CNode* a, const CNode* b);
    void tri(const CNode* a, const CNode* b, const CNode* c);
    void quad(const CNode* a, const CNode* b, const CNode* c, const CNode* d);
    // A point of the given size at node n, for the point elements and the end of a rod.
    void point(float size, const CNode* n);
    // Index lists of the solid elements' faces and edge chains into nodes[].
    void triangles(const unsigned (*faces)[3], unsigned count);
    void quads(const unsigned (*faces)[4], unsigned count);
    void strips(const unsigned (*chains)[4], unsigned count);

    bool rasterPending = true;
    const CNode* nodes[8] = {};
    std::vector<const CNode*> found;
    // A polyhedron's nodes in its order, null where the set lacks one.
    std::vector<const CNode*> cellNodes;
    unsigned openPrimitive = noPrimitive;
    // The point size this agent set since the last flush; negative when not known.
    float knownPointSize = -1.0F;
};
