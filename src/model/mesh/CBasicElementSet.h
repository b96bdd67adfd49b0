#pragma once

#include "model/containers/CAutoArray.h"
#include "model/containers/OutOfBlockSize.h"
#include "model/mesh/CElementSet.h"

#include <vector>

class CNodeSet;

// The element set of the program: one block store per element class holding the elements
// by value in the order added, and a pool of polygon node ids. Removing an element clears
// its live flag and unregisters it; it stays in its store, which the writers walk.
class CBasicElementSet : public CElementSet {
public:
    CBasicElementSet() = default;

    CPoint* addPoint(unsigned id, const CPoint& e) override { return store(points_, id, e); }
    CPoints* addPoints(unsigned id, const CPoints& e) override { return store(clouds, id, e); }
    CRod* addRod(unsigned id, const CRod& e) override { return store(rods, id, e); }
    CTria* addTria(unsigned id, const CTria& e) override { return store(trias, id, e); }
    CQuad* addQuad(unsigned id, const CQuad& e) override { return store(quads, id, e); }
    CTetra* addTetra(unsigned id, const CTetra& e) override { return store(tetras, id, e); }
    CHexa* addHexa(unsigned id, const CHexa& e) override { return store(hexas, id, e); }
    CPenta* addPenta(unsigned id, const CPenta& e) override { return store(pentas, id, e); }
    CPyram* addPyram(unsigned id, const CPyram& e) override { return store(pyrams, id, e); }
    // Gives the polygon a zone of n pool cells inside one block, with a polyhedron's faces
    // after them where the block holds them too (else it keeps no faces); n of 16384 or more
    // throws OutOfBlockSize before anything is stored.
    CPolygon* addPolygon(unsigned id, const CPolygon& e, unsigned n) override;
    CElement* remove(unsigned id) override;
    // Compacts the ids from the lowest one on, in their order; map[old] receives the new id.
    unsigned renumber(std::vector<unsigned>* map) override;
    unsigned renumber(CIdMap& map) override;
    void setTag(int value) override { tag = value; }
    // Every store, the pool, the id table and the octree.
    void clear() override;

    CArray<CPoint>* pointStore() override { return &points_; }
    CArray<CPoints>* pointsStore() override { return &clouds; }
    CArray<CRod>* rodStore() override { return &rods; }
    CArray<CTria>* triaStore() override { return &trias; }
    CArray<CQuad>* quadStore() override { return &quads; }
    CArray<CTetra>* tetraStore() override { return &tetras; }
    CArray<CHexa>* hexaStore() override { return &hexas; }
    CArray<CPenta>* pentaStore() override { return &pentas; }
    CArray<CPyram>* pyramStore() override { return &pyrams; }
    CArray<CPolygon>* polygonStore() override { return &polygons; }

    void setShown(bool on) override { setFlag(CElement::shown, on); }
    void setHighlighted(bool on) override { setFlag(CElement::highlighted, on); }
    CElementSet* clone() override;

    // Node ids below the map's size are replaced by their entry; larger ones stay.
    void renumberNodes(const std::vector<unsigned>& map);
    void renumberNodes(const CIdMap& map);
    // Removes the elements that name a node twice; the others keep their node order.
    void removeDegenerateElements();

    const CAutoArray<unsigned>& getNodePool() const { return nodePool; }

protected:
    // The id is checked before the copy is stored, so a refused id leaves no record behind
    // for the writers to find.
    template <class T> T* store(CAutoArray<T>& items, unsigned id, const T& element) {
        prepare(id);
        T* stored = items.add(element);
        displace(id);
        set(id, stored);
        return stored;
    }
    // The element an id held before a new one takes it is dead from then on, as a removed one
    // is: the writers walk the stores, and a file given one id twice would be written with
    // both copies under it.
    void displace(unsigned id);

    int tag = 0;
    CAutoArray<CPoint> points_;
    CAutoArray<CPoints> clouds;
    CAutoArray<CRod> rods;
    CAutoArray<CTria> trias;
    CAutoArray<CQuad> quads;
    CAutoArray<CTetra> tetras;
    CAutoArray<CHexa> hexas;
    CAutoArray<CPenta> pentas;
    CAutoArray<CPyram> pyrams;
    CAutoArray<CPolygon> polygons;
    CAutoArray<unsigned> nodePool;

private:
    void setFlag(std::uint8_t bit, bool on);
    template <class Map> void carryNodesThrough(const Map& map);
};

// Sorts ids[first..last] ascending in place; an empty or single range stays.
void sortNodeIds(unsigned* ids, long first, long last);

// Clears the mark of every node, marks the nodes that elements refer to and removes the
// others; false when either set is missing.
bool removeUnreferencedNodes(CElementSet* elements, CNodeSet* nodes);
