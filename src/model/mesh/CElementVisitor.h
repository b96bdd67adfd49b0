/*
 * Declares one visit operation per element class, which an element's accept reaches, so that an
 * implementation handles every element class through its own overload without casting.
 */
#pragma once

// Forward declarations only, because CElement.h includes this header.
class CPoint;
class CPoints;
class CRod;
class CTria;
class CQuad;
class CTetra;
class CHexa;
class CPenta;
class CPyram;
class CPolygon;

// One operation per element type code, 0 to 9, in code order.
class CElementVisitor {
public:
    virtual void visitPoint(CPoint& element) = 0;
    virtual void visitPoints(CPoints& element) = 0;
    virtual void visitRod(CRod& element) = 0;
    virtual void visitTria(CTria& element) = 0;
    virtual void visitQuad(CQuad& element) = 0;
    virtual void visitTetra(CTetra& element) = 0;
    virtual void visitHexa(CHexa& element) = 0;
    virtual void visitPenta(CPenta& element) = 0;
    virtual void visitPyram(CPyram& element) = 0;
    virtual void visitPolygon(CPolygon& element) = 0;

protected:
    // Protected and non-virtual, so a visitor cannot be deleted through this interface.
    ~CElementVisitor() = default;
};
