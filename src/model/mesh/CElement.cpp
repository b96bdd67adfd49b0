/*
 * Gives each element class its edges, faces and visitor dispatch. Edges and faces come from
 * constant tables of local node positions, and edgeFromTable and faceFromTable turn these into
 * node ids through the element's nodes array. An index at or past a table's count returns false
 * and leaves the outputs alone. CPoints allocates and replaces its own node array, while a polygon
 * only reads and writes the nodes it points at.
 */
#include "model/mesh/CElement.h"

namespace {

// Edge i joins local nodes i and i + 1, and the last edge wraps back to node 0; the quad table
// does the same.
const unsigned triaEdges[3][2] = {{0, 1}, {1, 2}, {2, 0}};
const unsigned quadEdges[4][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
const unsigned tetraEdges[6][2] = {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {1, 3}, {2, 3}};
// The bottom ring 0 to 3 comes first, then the top ring 4 to 7, then the four edges joining node k
// to node k + 4.
const unsigned hexaEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                   {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
// Solid faces run counter-clockwise seen from outside.
const unsigned tetraFaces[4 * 3] = {0, 2, 1, 0, 1, 3, 1, 2, 3, 2, 0, 3};
// Face 0 is the bottom ring taken backwards, 0, 3, 2, 1, so that seen from outside it turns the
// same way as the top face 4, 5, 6, 7.
const unsigned hexaFaces[6 * 4] = {0, 3, 2, 1, 4, 5, 6, 7, 0, 1, 5, 4,
                                   1, 2, 6, 5, 2, 3, 7, 6, 3, 0, 4, 7};
// Tria and quad take their one face from this table, reading its first three or four entries.
const unsigned singleFace[4] = {0, 1, 2, 3};

} // namespace

void CElement::copyFrom(const CElement& other) {
    id = other.id;
    flags = other.flags;
    partId = other.partId;
    const unsigned n = nodeCount();
    // Nodes are copied only between arrays of equal count; otherwise this element keeps its own,
    // and no array is allocated here.
    if (n == other.nodeCount() && nodes != nullptr && other.nodes != nullptr) {
        std::copy_n(other.nodes, n, nodes);
    }
}

bool CElement::edgeFromTable(const unsigned (*table)[2], unsigned count, unsigned i,
                             unsigned& first, unsigned& second) const {
    if (i >= count) {
        return false;
    }
    first = nodes[table[i][0]];
    second = nodes[table[i][1]];
    return true;
}

bool CElement::faceFromTable(const unsigned* table, unsigned perFace, unsigned count, unsigned i,
                             unsigned* out) const {
    if (i >= count) {
        return false;
    }
    for (unsigned p = 0; p < perFace; ++p) {
        // Face i reads table entries from i * perFace on: hexa face 2 reads entries 8 to 11, local
        // nodes 0, 1, 5, 4. out must hold perFace ids.
        out[p] = nodes[table[i * perFace + p]];
    }
    return true;
}

void CPoint::accept(CElementVisitor& visitor) {
    visitor.visitPoint(*this);
}

CPoints::CPoints(const CPoints& other) : CElement(other) {
    *this = other;
}

CPoints& CPoints::operator=(const CPoints& other) {
    if (this == &other) {
        return *this;
    }
    CElement::operator=(other);
    // setCount frees the old array and makes a zeroed one; when other has no array, the copy keeps
    // those zeros.
    setCount(other.count);
    if (other.nodes != nullptr) {
        std::copy_n(other.nodes, count, nodes);
    }
    return *this;
}

void CPoints::setCount(unsigned n) {
    delete[] nodes;
    nodes = nullptr;
    count = n;
    // A count of zero leaves nodes null, which setNode and operator= check for.
    if (n > 0) {
        nodes = new unsigned[n]();
    }
}

void CPoints::setNode(unsigned i, unsigned node) {
    if (i < count && nodes != nullptr) {
        nodes[i] = node;
    }
}

void CPoints::accept(CElementVisitor& visitor) {
    visitor.visitPoints(*this);
}

bool CRod::getEdge(unsigned, unsigned& first, unsigned& second) const {
    // The index is not checked: any i gives the rod's one edge and true.
    first = nodes[0];
    second = nodes[1];
    return true;
}

void CRod::accept(CElementVisitor& visitor) {
    visitor.visitRod(*this);
}

bool CTria::getEdge(unsigned i, unsigned& first, unsigned& second) const {
    return edgeFromTable(triaEdges, 3, i, first, second);
}

bool CTria::getFace(unsigned, unsigned* out) const {
    // The face index is ignored and face 0 is always read, so this never returns false.
    return faceFromTable(singleFace, 3, 1, 0, out);
}

void CTria::accept(CElementVisitor& visitor) {
    visitor.visitTria(*this);
}

bool CQuad::getEdge(unsigned i, unsigned& first, unsigned& second) const {
    return edgeFromTable(quadEdges, 4, i, first, second);
}

bool CQuad::getFace(unsigned, unsigned* out) const {
    return faceFromTable(singleFace, 4, 1, 0, out);
}

void CQuad::accept(CElementVisitor& visitor) {
    visitor.visitQuad(*this);
}

bool CTetra::getEdge(unsigned i, unsigned& first, unsigned& second) const {
    return edgeFromTable(tetraEdges, 6, i, first, second);
}

bool CTetra::getFace(unsigned i, unsigned* out) const {
    return faceFromTable(tetraFaces, 3, 4, i, out);
}

void CTetra::accept(CElementVisitor& visitor) {
    visitor.visitTetra(*this);
}

bool CHexa::getEdge(unsigned i, unsigned& first, unsigned& second) const {
    return edgeFromTable(hexaEdges, 12, i, first, second);
}

bool CHexa::getFace(unsigned i, unsigned* out) const {
    return faceFromTable(hexaFaces, 4, 6, i, out);
}

void CHexa::accept(CElementVisitor& visitor) {
    visitor.visitHexa(*this);
}

void CPenta::accept(CElementVisitor& visitor) {
    visitor.visitPenta(*this);
}

void CPyram::accept(CElementVisitor& visitor) {
    visitor.visitPyram(*this);
}

// A reader's scratch polygon may hold a count before it has a zone.
bool CPolygon::getEdge(unsigned i, unsigned& first, unsigned& second) const {
    // Edges join each node to the next, with no edge back to the first: a count of 5 gives edges 0
    // to 3. count - 1 is taken only when count is at least one.
    if (nodes == nullptr || count == 0 || i >= count - 1) {
        return false;
    }
    first = nodes[i];
    second = nodes[i + 1];
    return true;
}

void CPolygon::accept(CElementVisitor& visitor) {
    visitor.visitPolygon(*this);
}

bool CPolygon::setNode(unsigned i, unsigned node) {
    if (i >= count || nodes == nullptr) {
        return false;
    }
    nodes[i] = node;
    return true;
}
