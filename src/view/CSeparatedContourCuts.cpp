#include "model/values/CRuler.h"
#include "view/CSeparatedContour.h"

// The cuts of a triangle L, M, H (values ascending) along the level boundaries. The level lines
// of a linear field are parallel, so each band is a triangle, a quadrilateral or, for the band
// holding M, a pentagon (emitted as a quadrilateral and a triangle). LH, LM and MH hold the
// crossing nodes of the three edges from their lower end upward. Each piece is listed going
// round as L, M, H do, and added in its triangle's own winding. Every piece goes to the band
// at the cursor, which starts at L's band and moves up one band per piece; a read that fails
// or a cursor past the top band ends the cut, keeping what was emitted.

namespace {

// An entry the list holds; the list's own inline slots would answer past its count.
bool entry(const CEdgeItem& list, unsigned i, unsigned& out) {
    return i < list.count && list.get(i, out);
}

} // namespace

bool CSeparatedContour::emitTria(unsigned& cursor, unsigned a, unsigned b, unsigned c) {
    if (cursor >= ruler->levelCount) {
        return false;
    }
    addPiece(cursor++, a, b, c);
    return true;
}

bool CSeparatedContour::emitQuad(unsigned& cursor, unsigned a, unsigned b, unsigned c, unsigned d) {
    if (cursor >= ruler->levelCount) {
        return false;
    }
    addPiece(cursor++, a, b, c, d);
    return true;
}

// The triangle at the apex, then one quadrilateral per further pair of A and B.
bool CSeparatedContour::fanFromApex(unsigned apex, const CEdgeItem& a, const CEdgeItem& b,
                                    unsigned& cursor, Pair& last) {
    if (a.count == 0 || !entry(a, 0, last.a) || !entry(b, 0, last.b)) {
        return false;
    }
    emitTria(cursor, apex, last.a, last.b);
    for (unsigned i = 1; i < a.count; ++i) {
        Pair next;
        if (!entry(b, i, next.b) || !entry(a, i, next.a) || cursor >= ruler->levelCount) {
            break;
        }
        emitQuad(cursor, last.b, last.a, next.a, next.b);
        last = next;
    }
    return true;
}

// One quadrilateral per further pair of A and B (B read from the offset on), then the
// triangle at the apex.
bool CSeparatedContour::stripToApex(unsigned apex, const CEdgeItem& a, const CEdgeItem& b,
                                    unsigned offset, unsigned& cursor, Pair& current) {
    if (a.count == 0) {
        return false;
    }
    for (unsigned i = 1; i < a.count; ++i) {
        Pair next;
        if (!entry(b, offset + i, next.b) || !entry(a, i, next.a) || cursor >= ruler->levelCount) {
            break;
        }
        emitQuad(cursor, current.b, current.a, next.a, next.b);
        current = next;
    }
    emitTria(cursor, current.b, current.a, apex);
    return true;
}

// M in the top band: a fan from L, closed by the quadrilateral that holds M and H.
void CSeparatedContour::cutFromLow(unsigned l, unsigned m, unsigned h, const CEdgeItem& lm,
                                   const CEdgeItem& lh, unsigned level) {
    unsigned cursor = level;
    Pair last;
    if (!fanFromApex(l, lm, lh, cursor, last)) {
        return;
    }
    emitQuad(cursor, last.b, last.a, m, h);
}

// M in the bottom band: the quadrilateral that holds L and M, then a strip up to H.
void CSeparatedContour::cutFromHigh(unsigned l, unsigned m, unsigned h, const CEdgeItem& lh,
                                    const CEdgeItem& mh, unsigned level) {
    unsigned cursor = level;
    Pair current;
    if (!entry(lh, 0, current.b) || !entry(mh, 0, current.a)) {
        return;
    }
    emitQuad(cursor, l, m, current.a, current.b);
    stripToApex(h, mh, lh, 0, cursor, current);
}

// M strictly inside a band: a fan from L, the pentagon around M, a strip up to H.
void CSeparatedContour::cutThroughMiddle(unsigned l, unsigned m, unsigned h, const CEdgeItem& lh,
                                         const CEdgeItem& lm, const CEdgeItem& mh, unsigned level) {
    unsigned cursor = level;
    Pair last;
    if (!fanFromApex(l, lm, lh, cursor, last)) {
        return;
    }
    Pair current;
    if (!entry(lh, lm.count, current.b) || !entry(mh, 0, current.a) ||
        cursor >= ruler->levelCount) {
        return;
    }
    addPiece(cursor, last.b, last.a, current.a, current.b);
    addPiece(cursor, last.a, m, current.a);
    ++cursor;
    stripToApex(h, mh, lh, lm.count, cursor, current);
}

// A boundary that crosses LH but neither short edge, as one does where M's value is no number
// and so lies between no boundaries: the segment from M to that crossing splits the band below
// M from the band above it.
void CSeparatedContour::cutAtMiddleLevel(unsigned l, unsigned m, unsigned h, const CEdgeItem& lh,
                                         const CEdgeItem& lm, const CEdgeItem& mh, unsigned level) {
    unsigned cursor = level;
    Pair last;
    fanFromApex(l, lm, lh, cursor, last);
    const unsigned a = lm.count;
    Pair current;
    if (!entry(lh, a, current.b)) {
        return;
    }
    const unsigned atM = current.b;
    if (a == 0) {
        emitTria(cursor, l, m, atM);
    } else {
        emitQuad(cursor, last.b, last.a, m, atM);
    }
    if (cursor >= ruler->levelCount) {
        return;
    }
    const bool aboveRead = entry(lh, a + 1, current.b);
    if (!aboveRead && mh.count != 0) {
        return;
    }
    if (mh.count == 0) {
        emitTria(cursor, atM, m, h);
        return;
    }
    entry(mh, 0, current.a);
    emitQuad(cursor, atM, m, current.a, current.b);
    stripToApex(h, mh, lh, a + 1, cursor, current);
}
