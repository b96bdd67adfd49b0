#pragma once

#include "view/CContour.h"
#include "view/CEdgeSet.h"

class CLinkedElementSet;
class CLinkedNodeSet;
class CNode;
class CQuad;
class CTria;

// The corner record of the cutting: a node's value and id.
struct CVertexValue {
    double value = 0.0;
    unsigned id = 0;
};

// A value set with one value per node shown as flat bands: every triangle and quadrilateral of
// the sources is cut along the level boundaries of the linearly interpolated value, and each
// piece goes into the level component of its band. The contour copies nothing of the model: its
// own node set holds only the crossing nodes and its own element set only the new pieces, both
// layered over the model's sets, so an element inside one band is shown under its own id.
// Crossing nodes are made once per edge and shared by the elements on it, so neighbouring
// faces meet on the same nodes without cracks.
class CSeparatedContour : public CContour {
public:
    using CContour::CContour;

    int getKind() const override { return banded; }

    const CEdgeSet& getEdgeSet() const { return edgeSet; }

    // Puts one quadrilateral into the bands: whole when its corners share a level, else as the
    // triangles (0, 1, 2) and (2, 3, 0). False, with nothing put, when a corner has no value, or a
    // missing one.
    bool separateQuad(unsigned id, const CQuad& quad);
    // isNew: the triangle is half of a split quadrilateral, not an element of the base set.
    // False, with nothing put, when a corner has no value, or a missing one.
    bool separateTria(unsigned id, const CTria& tria, bool isNew);
    // The crossing list of the edge between the corners, low having the smaller value; made on
    // the first call for the edge. Null when a node is missing.
    CEdgeItem* getCrossNodes(const CVertexValue& low, const CVertexValue& high);
    // Ascending by value; equal values keep their order.
    static void sortByValue(const CVertexValue** corners, int first, int last);

    // The cuts of a triangle whose corners lie in different levels, by where the middle
    // corner lies; level is the band of the lowest corner.
    void cutFromLow(unsigned l, unsigned m, unsigned h, const CEdgeItem& lm, const CEdgeItem& lh,
                    unsigned level);
    void cutFromHigh(unsigned l, unsigned m, unsigned h, const CEdgeItem& lh, const CEdgeItem& mh,
                     unsigned level);
    void cutThroughMiddle(unsigned l, unsigned m, unsigned h, const CEdgeItem& lh,
                          const CEdgeItem& lm, const CEdgeItem& mh, unsigned level);
    void cutAtMiddleLevel(unsigned l, unsigned m, unsigned h, const CEdgeItem& lh,
                          const CEdgeItem& lm, const CEdgeItem& mh, unsigned level);

protected:
    void build() override;

private:
    // The pieces of one cut; each emission goes to the band at the cursor and advances it.
    struct Pair {
        unsigned a = 0;
        unsigned b = 0;
    };

    bool fanFromApex(unsigned apex, const CEdgeItem& a, const CEdgeItem& b, unsigned& cursor,
                     Pair& last);
    bool stripToApex(unsigned apex, const CEdgeItem& a, const CEdgeItem& b, unsigned offset,
                     unsigned& cursor, Pair& current);
    // False, with nothing emitted, once the cursor has passed the top level.
    bool emitTria(unsigned& cursor, unsigned a, unsigned b, unsigned c);
    bool emitQuad(unsigned& cursor, unsigned a, unsigned b, unsigned c, unsigned d);
    void addTria(unsigned level, unsigned a, unsigned b, unsigned c);
    void addQuad(unsigned level, unsigned a, unsigned b, unsigned c, unsigned d);
    // A piece of the triangle being cut, given in the winding of L, M, H and added in the
    // triangle's own.
    void addPiece(unsigned level, unsigned a, unsigned b, unsigned c);
    void addPiece(unsigned level, unsigned a, unsigned b, unsigned c, unsigned d);
    void makeOwnSets();
    void separateSources();
    // The element's pieces into the bands, a triangle or quadrilateral's; every other type is
    // left out. False when a node of the element has no value.
    bool separateElement(unsigned id, const CElement& element);
    // The level of a value, or the fallback when the ruler places it in none.
    unsigned levelOf(double value, unsigned fallback) const;
    bool readCorners(const unsigned* nodes, unsigned n, CVertexValue* corners) const;
    void addCrossings(CEdgeItem& item, const CVertexValue& low, const CVertexValue& high,
                      const CNode& a, const CNode& b);
    // The node that divides the edge from a to b as d1 to d2.
    static CNode crossingNode(unsigned id, const CNode& a, const CNode& b, double d1, double d2);

    CEdgeSet edgeSet;
    // How near a boundary, in level positions, a corner's value lies on it; set by each build
    // for its ruler.
    double boundarySlack = 0.0;
    // The triangle being cut has its nodes in the other turn than L, M, H.
    bool againstElement = false;
    unsigned nextNodeId = 0;
    unsigned nextElementId = 0;
    CLinkedNodeSet* ownNodes = nullptr;
    CLinkedElementSet* ownElements = nullptr;
};
