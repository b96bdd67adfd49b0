#pragma once

#include "model/containers/CArray.h"
#include "model/containers/CCollection.h"
#include "model/containers/CIdMap.h"
#include "model/mesh/CBufferElemVisitor.h"
#include "model/mesh/CElement.h"
#include "model/mesh/CElementVisitor.h"
#include "model/octree/COctTreeSupport.h"

#include <vector>

// The abstract element set: an id table of element pointers with typed adds, removal,
// renumbering, store access and flag operations that subclasses fill in. As an element
// visitor it stores a copy of the visited element under the element's own id.
class CElementSet : public COctTreeSupport, public CCollection<CElement*>, public CElementVisitor {
public:
    CElementSet() = default;
    ~CElementSet() override = default;

    virtual CPoint* addPoint(unsigned, const CPoint&) { return nullptr; }
    virtual CPoints* addPoints(unsigned, const CPoints&) { return nullptr; }
    virtual CRod* addRod(unsigned, const CRod&) { return nullptr; }
    virtual CTria* addTria(unsigned, const CTria&) { return nullptr; }
    virtual CQuad* addQuad(unsigned, const CQuad&) { return nullptr; }
    virtual CTetra* addTetra(unsigned, const CTetra&) { return nullptr; }
    virtual CHexa* addHexa(unsigned, const CHexa&) { return nullptr; }
    virtual CPenta* addPenta(unsigned, const CPenta&) { return nullptr; }
    virtual CPyram* addPyram(unsigned, const CPyram&) { return nullptr; }
    virtual CPolygon* addPolygon(unsigned, const CPolygon&, unsigned) { return nullptr; }
    virtual CElement* remove(unsigned) { return nullptr; }
    // Returns the new end.
    virtual unsigned renumber(std::vector<unsigned>*) { return end(); }
    virtual unsigned renumber(CIdMap&) { return end(); }
    virtual void setTag(int) {}
    void clear() override {}

    virtual CArray<CPoint>* pointStore() { return nullptr; }
    virtual CArray<CPoints>* pointsStore() { return nullptr; }
    virtual CArray<CRod>* rodStore() { return nullptr; }
    virtual CArray<CTria>* triaStore() { return nullptr; }
    virtual CArray<CQuad>* quadStore() { return nullptr; }
    virtual CArray<CTetra>* tetraStore() { return nullptr; }
    virtual CArray<CHexa>* hexaStore() { return nullptr; }
    virtual CArray<CPenta>* pentaStore() { return nullptr; }
    virtual CArray<CPyram>* pyramStore() { return nullptr; }
    virtual CArray<CPolygon>* polygonStore() { return nullptr; }

    virtual CPoint* add(const CPoint& e) { return addPoint(e.id, e); }
    virtual CPoints* add(const CPoints& e) { return addPoints(e.id, e); }
    virtual CRod* add(const CRod& e) { return addRod(e.id, e); }
    virtual CTria* add(const CTria& e) { return addTria(e.id, e); }
    virtual CQuad* add(const CQuad& e) { return addQuad(e.id, e); }
    virtual CTetra* add(const CTetra& e) { return addTetra(e.id, e); }
    virtual CHexa* add(const CHexa& e) { return addHexa(e.id, e); }
    virtual CPenta* add(const CPenta& e) { return addPenta(e.id, e); }
    virtual CPyram* add(const CPyram& e) { return addPyram(e.id, e); }
    virtual CPolygon* add(const CPolygon& e) { return addPolygon(e.id, e, e.nodeCount()); }

    virtual void setShown(bool) {}
    virtual void setHighlighted(bool) {}
    // A copy owned by the caller, or null for a set that cannot be copied.
    virtual CElementSet* clone() = 0;

    void visitPoint(CPoint& e) override { add(e); }
    void visitPoints(CPoints& e) override { add(e); }
    void visitRod(CRod& e) override { add(e); }
    void visitTria(CTria& e) override { add(e); }
    void visitQuad(CQuad& e) override { add(e); }
    void visitTetra(CTetra& e) override { add(e); }
    void visitHexa(CHexa& e) override { add(e); }
    void visitPenta(CPenta& e) override { add(e); }
    void visitPyram(CPyram& e) override { add(e); }
    void visitPolygon(CPolygon& e) override { add(e); }

    // Copies the element into the set's scratch element of its class, overwritten by the
    // next element of that class.
    void bufferElement(CElement& element) { element.accept(bufferVisitor); }
    CElement* getBufferedElement() const { return bufferVisitor.lastElement; }

    // Calls f(id, element) for every present id, in ascending order.
    template <class F> void forEachElement(F f) { forEachEntry(f); }

private:
    CBufferElemVisitor bufferVisitor;
};
