#pragma once

#include "model/mesh/CElement.h"
#include "model/mesh/CElementVisitor.h"

// Copies a visited element into its scratch element of the same class. The scratch
// elements go in the reverse of their order: polygon first, point last.
class CBufferElemVisitor final : public CElementVisitor {
public:
    void visitPoint(CPoint& e) override { keep(point, e); }
    void visitPoints(CPoints& e) override { keep(points, e); }
    void visitRod(CRod& e) override { keep(rod, e); }
    void visitTria(CTria& e) override { keep(tria, e); }
    void visitQuad(CQuad& e) override { keep(quad, e); }
    void visitTetra(CTetra& e) override { keep(tetra, e); }
    void visitHexa(CHexa& e) override { keep(hexa, e); }
    void visitPenta(CPenta& e) override { keep(penta, e); }
    void visitPyram(CPyram& e) override { keep(pyram, e); }
    void visitPolygon(CPolygon& e) override { keep(polygon, e); }

    CElement* lastElement = nullptr;

private:
    template <class T> void keep(T& scratch, const T& element) {
        scratch = element;
        lastElement = &scratch;
    }

    CPoint point;
    CPoints points;
    CRod rod;
    CTria tria;
    CQuad quad;
    CTetra tetra;
    CHexa hexa;
    CPenta penta;
    CPyram pyram;
    CPolygon polygon;
};
