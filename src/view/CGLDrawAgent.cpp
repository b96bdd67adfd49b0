// glWindowPos3d (OpenGL 1.4) is declared with the extension prototypes only.
#define GL_GLEXT_PROTOTYPES

#include "view/CGLDrawAgent.h"

#include "model/mesh/CElement.h"
#include "model/mesh/CNodeSet.h"
#include "view/CGLArrayRecording.h"
#include "view/GLViewState.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>

namespace {

// Faces of the solids, wound so that their normals point outwards, and the chains of nodes that
// cover their edges.
constexpr unsigned tetraFaces[4][3] = {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {2, 0, 3}};
constexpr unsigned tetraChains[2][4] = {{0, 1, 3, 2}, {1, 2, 0, 3}};
constexpr unsigned hexaFaces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                      {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
constexpr unsigned hexaChains[4][4] = {{0, 1, 5, 6}, {1, 2, 6, 7}, {2, 3, 7, 4}, {3, 0, 4, 5}};
constexpr unsigned pentaTriangles[2][3] = {{0, 2, 1}, {3, 4, 5}};
constexpr unsigned pentaQuads[3][4] = {{0, 1, 4, 3}, {1, 2, 5, 4}, {2, 0, 3, 5}};
constexpr unsigned pyramBase[1][4] = {{0, 3, 2, 1}};
constexpr unsigned pyramSides[4][3] = {{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}};
constexpr unsigned pyramEdges[8][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0},
                                       {0, 4}, {1, 4}, {2, 4}, {3, 4}};

// The unit normal of the plane through a, b and c; false when they lie on one line.
bool faceNormal(const CNode* a, const CNode* b, const CNode* c, double normal[3]) {
    const double ux = b->x - a->x;
    const double uy = b->y - a->y;
    const double uz = b->z - a->z;
    const double vx = c->x - a->x;
    const double vy = c->y - a->y;
    const double vz = c->z - a->z;
    const double nx = uy * vz - uz * vy;
    const double ny = uz * vx - ux * vz;
    const double nz = ux * vy - uy * vx;
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (length == 0.0) {
        return false;
    }
    normal[0] = nx / length;
    normal[1] = ny / length;
    normal[2] = nz / length;
    return true;
}

// Primitives whose consecutive elements can share one glBegin/glEnd.
bool batchable(unsigned primitive) {
    return primitive == GL_POINTS || primitive == GL_LINES || primitive == GL_TRIANGLES ||
           primitive == GL_QUADS;
}

} // namespace

// Closes any open primitive first, because GL takes no point size or capability changes between
// glBegin and glEnd. It also marks the raster position as pending, so the next drawPixels places
// its block again.
void CGLDrawAgent::init() {
    flush();
    glPointSize(10.0F);
    glDisable(GL_CULL_FACE);
    rasterPending = true;
}

// Culling goes straight to GL even while a recording is set, so it is never part of what a
// component records.
void CGLDrawAgent::setCullMode(CullMode mode) {
    flush();
    if (mode == CullMode::front || mode == CullMode::back) {
        glEnable(GL_CULL_FACE);
        glCullFace(mode == CullMode::front ? GL_FRONT : GL_BACK);
    } else {
        glDisable(GL_CULL_FACE);
    }
}

void CGLDrawAgent::drawPixels(int width, int height, double x, double y, double z,
                              const void* rgba) {
    if (rgba == nullptr) {
        return; // GL would read the block from address 0
    }
    flush();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // The source is weighted by one minus its alpha and the destination by the source alpha. A
    // block pixel with alpha 0 covers the scene completely, and one with alpha 255 leaves the
    // scene showing through.
    glBlendFunc(GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA);
    // RGBA bytes make every row a multiple of four bytes, so an alignment of 4 holds for any
    // width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // glDrawPixels does not move the raster position, so once it is placed, later blocks reuse it
    // and their x, y and z are ignored until init() is called again.
    if (rasterPending) {
        // The corner comes in model coordinates, unprojected from the window at the near plane.
        // As a raster position it would be clipped, and no block drawn until the next resize,
        // wherever rounding puts it a hair outside the view volume (as it does for a model of
        // a few millimetres away from the origin): it is placed in the window instead.
        double wx = 0.0;
        double wy = 0.0;
        double wz = 0.0;
        GLViewState::current().project(Point3<double>(x, y, z), &wx, &wy, &wz);
        glWindowPos3d(wx, wy, wz);
        rasterPending = false;
    }
    glDrawPixels(width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Lighting and the depth test are switched back on whatever they were before the call.
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
}

// Forgetting the known point size makes the next setPointSize send its value even when it matches,
// since GL may have been changed outside the agent in between.
void CGLDrawAgent::flush() {
    end();
    knownPointSize = -1.0F;
}

// Repeated lines, triangles, quads or points share one open primitive. Two trias in a row, for
// example, open GL_TRIANGLES once. A GL_POLYGON always ends the one before and opens its own, so
// neighbouring polygons never merge.
void CGLDrawAgent::begin(unsigned primitive) {
    if (primitive == openPrimitive && batchable(primitive)) {
        return;
    }
    end();
    if (recording != nullptr) {
        recording->begin(primitive);
    } else {
        glBegin(primitive);
    }
    openPrimitive = primitive;
}

void CGLDrawAgent::end() {
    if (openPrimitive == noPrimitive) {
        return;
    }
    if (recording != nullptr) {
        recording->end();
    } else {
        glEnd();
    }
    openPrimitive = noPrimitive;
}

// The open primitive is ended first because glPointSize is not accepted inside glBegin/glEnd.
void CGLDrawAgent::setPointSize(float size) {
    if (size == knownPointSize) {
        return;
    }
    end();
    if (recording != nullptr) {
        recording->pointSize(size);
    } else {
        glPointSize(size);
    }
    knownPointSize = size;
}

// Colour, normal and material do not end the open primitive, since GL takes them between vertices
// and they apply to the vertices that follow.
void CGLDrawAgent::setColor(const float rgba[4]) {
    if (recording != nullptr) {
        recording->color(rgba);
    } else {
        glColor4fv(rgba);
    }
}

void CGLDrawAgent::setDiffuse(const float rgba[4]) {
    if (recording != nullptr) {
        recording->diffuse(rgba);
    } else {
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, rgba);
    }
}

void CGLDrawAgent::setNormal(const double normal[3]) {
    if (recording != nullptr) {
        recording->normal(normal);
    } else {
        glNormal3dv(normal);
    }
}

void CGLDrawAgent::enable(unsigned capability) {
    if (recording != nullptr) {
        recording->enable(capability);
    } else {
        glEnable(capability);
    }
}

void CGLDrawAgent::disable(unsigned capability) {
    if (recording != nullptr) {
        recording->disable(capability);
    } else {
        glDisable(capability);
    }
}

void CGLDrawAgent::polygonOffset(float factor, float units) {
    if (recording != nullptr) {
        recording->polygonOffset(factor, units);
    } else {
        glPolygonOffset(factor, units);
    }
}

// Count is used only by the recording; GL reads as many values as the parameter name needs.
void CGLDrawAgent::material(unsigned face, unsigned name, const float* values, unsigned count) {
    if (recording != nullptr) {
        recording->material(face, name, values, count);
    } else {
        glMaterialfv(face, name, values);
    }
}

// Uses whatever point size is current and leaves the primitive open for the nodes that follow.
void CGLDrawAgent::nodePoint(const CNode* n) {
    begin(GL_POINTS);
    point3(n);
}

// Coordinates are narrowed from double to float. The recording also keeps the node's id with the
// vertex.
void CGLDrawAgent::point3(const CNode* n) {
    const float x = static_cast<float>(n->x);
    const float y = static_cast<float>(n->y);
    const float z = static_cast<float>(n->z);
    if (recording != nullptr) {
        recording->vertex(x, y, z, n->id);
    } else {
        glVertex3f(x, y, z);
    }
}

bool CGLDrawAgent::normalOf(const CNode* a, const CNode* b, const CNode* c) {
    double normal[3];
    if (!faceNormal(a, b, c, normal)) {
        return false;
    }
    setNormal(normal);
    return true;
}

// Any three nodes of a convex outline that do not lie on one line give its plane and, taken in
// its order, its winding: the first, the first that lies apart from it and the first off the
// line through the two. So a polygon that starts along a straight edge is lit by its own
// plane's normal too.
bool CGLDrawAgent::outlineNormal(const std::vector<const CNode*>& outline) {
    // Needs a non-empty outline; its one caller passes at least three nodes.
    const CNode* first = outline.front();
    std::size_t apart = 1;
    while (apart < outline.size() && outline[apart]->x == first->x &&
           outline[apart]->y == first->y && outline[apart]->z == first->z) {
        ++apart;
    }
    // For an outline A, B, C, D with A, B and C on one line, the first try (A, B, C) fails and (A,
    // B, D) gives the normal. When every try fails, the current normal stays as it was.
    for (std::size_t k = apart + 1; k < outline.size(); ++k) {
        if (normalOf(first, outline[apart], outline[k])) {
            return true;
        }
    }
    return false;
}

// Fills the fixed nodes array in the element's own order. If any node is missing from the set, it
// returns false and the caller draws nothing of the element.
bool CGLDrawAgent::resolve(const CElement& element, unsigned n) {
    for (unsigned i = 0; i < n; ++i) {
        nodes[i] = nodeSet->find(element.nodes[i]);
        if (nodes[i] == nullptr) {
            return false;
        }
    }
    return true;
}

// Keeps only the nodes the set holds and drops missing ones, keeping their order. A polygon
// missing one of five nodes is drawn through the other four.
void CGLDrawAgent::resolveFound(const CElement& element) {
    found.clear();
    for (unsigned i = 0; i < element.nodeCount(); ++i) {
        if (const CNode* n = nodeSet->find(element.nodes[i])) {
            found.push_back(n);
        }
    }
}

void CGLDrawAgent::vertex(const CNode* n) {
    if (nodeColors != nullptr) {
        nodeColor(n);
    }
    point3(n);
}

// A node's colour needs at least four values. Lit faces take the fourth value as diffuse alpha,
// while unlit ones are always drawn with alpha 1.
void CGLDrawAgent::nodeColor(const CNode* n) {
    const NodeColors::List* color = nodeColors->find(n->id);
    if (color == nullptr || color->count() < 4) {
        return;
    }
    const float rgba[4] = {color->at(0), color->at(1), color->at(2), lit ? color->at(3) : 1.0F};
    if (lit) {
        setDiffuse(rgba);
    } else {
        setColor(rgba);
    }
}

void CGLDrawAgent::line(const CNode* a, const CNode* b) {
    begin(GL_LINES);
    vertex(a);
    vertex(b);
}

// A triangle with no normal sends none of its vertices. That keeps a shared GL_TRIANGLES block in
// whole groups of three, so the triangles after it stay intact.
void CGLDrawAgent::tri(const CNode* a, const CNode* b, const CNode* c) {
    if (!normalOf(a, b, c) && !normalOf(b, c, a)) {
        return;
    }
    vertex(a);
    vertex(b);
    vertex(c);
}

// Three corner triples are tried so that a quad with two coincident corners still gets a normal.
// With a equal to b, the triple (a, b, c) fails and (b, c, d) succeeds.
void CGLDrawAgent::quad(const CNode* a, const CNode* b, const CNode* c, const CNode* d) {
    if (!normalOf(a, b, c) && !normalOf(b, c, d) && !normalOf(c, d, a)) {
        return;
    }
    vertex(a);
    vertex(b);
    vertex(c);
    vertex(d);
}

void CGLDrawAgent::point(float size, const CNode* n) {
    setPointSize(size);
    begin(GL_POINTS);
    point3(n);
}

// Opens GL_TRIANGLES once and indexes the nodes array filled by resolve(). tri() itself never
// begins a primitive.
void CGLDrawAgent::triangles(const unsigned (*list)[3], unsigned count) {
    begin(GL_TRIANGLES);
    for (unsigned i = 0; i < count; ++i) {
        tri(nodes[list[i][0]], nodes[list[i][1]], nodes[list[i][2]]);
    }
}

void CGLDrawAgent::quads(const unsigned (*list)[4], unsigned count) {
    begin(GL_QUADS);
    for (unsigned i = 0; i < count; ++i) {
        quad(nodes[list[i][0]], nodes[list[i][1]], nodes[list[i][2]], nodes[list[i][3]]);
    }
}

// Each chain of four nodes gives three segments. For the tetrahedron, {0,1,3,2} gives 0-1, 1-3 and
// 3-2, and {1,2,0,3} gives 1-2, 2-0 and 0-3: all six edges.
void CGLDrawAgent::strips(const unsigned (*chains)[4], unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
        for (unsigned j = 0; j + 1 < 4; ++j) {
            line(nodes[chains[i][j]], nodes[chains[i][j + 1]]);
        }
    }
}

void CGLDrawAgent::visitPoint(CPoint& element) {
    if ((drawMode == edges || drawMode == faces) && resolve(element, 1)) {
        point(10.0F, nodes[0]);
    }
}

// The first begin opens GL_POINTS and the later ones find it open, so all the element's nodes
// share one primitive at the agent's pointSize.
void CGLDrawAgent::visitPoints(CPoints& element) {
    if (drawMode != edges && drawMode != faces) {
        return;
    }
    setPointSize(pointSize);
    resolveFound(element);
    for (const CNode* n : found) {
        begin(GL_POINTS);
        point3(n);
    }
}

// In faces mode the rod gets a fixed normal along z, so lighting shades the line the same way in
// every pose. The end node is then drawn as a point of size 1.
void CGLDrawAgent::visitRod(CRod& element) {
    if ((drawMode != edges && drawMode != faces) || !resolve(element, 2)) {
        return;
    }
    begin(GL_LINES);
    if (drawMode == faces) {
        const double up[3] = {0.0, 0.0, 1.0};
        setNormal(up);
    }
    line(nodes[0], nodes[1]);
    point(1.0F, nodes[1]);
}

// In edges mode an edge shared by two elements is sent once by each.
void CGLDrawAgent::visitTria(CTria& element) {
    if (!resolve(element, 3)) {
        return;
    }
    if (drawMode == edges) {
        line(nodes[0], nodes[1]);
        line(nodes[1], nodes[2]);
        line(nodes[2], nodes[0]);
    } else if (drawMode == faces) {
        begin(GL_TRIANGLES);
        tri(nodes[0], nodes[1], nodes[2]);
    }
}

void CGLDrawAgent::visitQuad(CQuad& element) {
    if (!resolve(element, 4)) {
        return;
    }
    if (drawMode == edges) {
        line(nodes[0], nodes[1]);
        line(nodes[1], nodes[2]);
        line(nodes[2], nodes[3]);
        line(nodes[3], nodes[0]);
    } else if (drawMode == faces) {
        begin(GL_QUADS);
        quad(nodes[0], nodes[1], nodes[2], nodes[3]);
    }
}

void CGLDrawAgent::visitTetra(CTetra& element) {
    if (!resolve(element, 4)) {
        return;
    }
    if (drawMode == edges) {
        strips(tetraChains, 2);
    } else if (drawMode == faces) {
        triangles(tetraFaces, 4);
    }
}

void CGLDrawAgent::visitHexa(CHexa& element) {
    if (!resolve(element, 8)) {
        return;
    }
    if (drawMode == edges) {
        strips(hexaChains, 4);
    } else if (drawMode == faces) {
        quads(hexaFaces, 6);
    }
}

// In faces mode a wedge is two triangle caps and three side quads. In edges mode the same quads,
// read as chains, give nine segments: 0-1, 1-4, 4-3, 1-2, 2-5, 5-4, 2-0, 0-3 and 3-5.
void CGLDrawAgent::visitPenta(CPenta& element) {
    if (!resolve(element, 6)) {
        return;
    }
    if (drawMode == edges) {
        strips(pentaQuads, 3);
    } else if (drawMode == faces) {
        triangles(pentaTriangles, 2);
        quads(pentaQuads, 3);
    }
}

// Eight segments in edges mode: the four base edges and the four edges to the apex at node 4.
void CGLDrawAgent::visitPyram(CPyram& element) {
    if (!resolve(element, 5)) {
        return;
    }
    if (drawMode == edges) {
        for (const auto& edge : pyramEdges) {
            line(nodes[edge[0]], nodes[edge[1]]);
        }
    } else if (drawMode == faces) {
        quads(pyramBase, 1);
        triangles(pyramSides, 4);
    }
}

void CGLDrawAgent::visitPolygon(CPolygon& element) {
    if (element.isPolyhedron()) {
        drawPolyhedron(element);
        return;
    }
    resolveFound(element);
    // Fewer than three of the polygon's nodes in the set draw nothing in either mode.
    if (found.size() < 3) {
        return;
    }
    if (drawMode == edges) {
        for (std::size_t i = 0; i < found.size(); ++i) {
            line(found[i], found[(i + 1) % found.size()]);
        }
    } else if (drawMode == faces) {
        // The normal is set once for the whole polygon before its vertices are sent.
        begin(GL_POLYGON);
        outlineNormal(found);
        for (const CNode* n : found) {
            vertex(n);
        }
    }
}

// Face by face as the element lists them, each by the nodes of it that the set holds: in faces
// mode as a fan of triangles from its first node, each lit by its own normal; in edges mode as
// its closed outline. A face with fewer than three such nodes draws nothing.
void CGLDrawAgent::drawPolyhedron(const CPolygon& element) {
    if (drawMode != edges && drawMode != faces) {
        return;
    }
    // Indexed by the element's local node positions, with null where the set lacks a node, so face
    // indices can be checked against both.
    cellNodes.clear();
    for (unsigned i = 0; i < element.count; ++i) {
        cellNodes.push_back(nodeSet->find(element.nodes[i]));
    }
    // Each face in the data is a count followed by that many local node indices.
    const unsigned* data = element.faceData();
    const unsigned* const end = data + element.faceWords;
    while (data != end) {
        // A count that runs past the data is cut to the words left. With three words left, [5, a,
        // b], the count becomes 2.
        const auto size = static_cast<unsigned>(
            std::min<std::size_t>(*data, static_cast<std::size_t>(end - data) - 1));
        ++data;
        found.clear();
        for (unsigned k = 0; k < size; ++k, ++data) {
            // Indices outside the element, and nodes the set lacks, are skipped, and the face is
            // drawn through the rest.
            if (*data < cellNodes.size() && cellNodes[*data] != nullptr) {
                found.push_back(cellNodes[*data]);
            }
        }
        if (found.size() < 3) {
            continue;
        }
        if (drawMode == edges) {
            for (std::size_t i = 0; i < found.size(); ++i) {
                line(found[i], found[(i + 1) % found.size()]);
            }
            continue;
        }
        begin(GL_TRIANGLES);
        // A fan from the first node: a face of nodes 0 to 3 gives the triangles (0,1,2) and
        // (0,2,3).
        for (std::size_t i = 1; i + 1 < found.size(); ++i) {
            tri(found[0], found[i], found[i + 1]);
        }
    }
}
