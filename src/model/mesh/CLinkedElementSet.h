#pragma once

#include "model/mesh/CBasicElementSet.h"

// A basic set layered over another: ids below the link index belong to the base set (not
// owned), its own ids start at the link index. It never changes its base set. Lookups answer
// both, also while the set holds no element of its own; walks see only its own elements.
class CLinkedElementSet : public CBasicElementSet {
public:
    CLinkedElementSet(CElementSet* base, unsigned link) { setLink(base, link); }

    // For an empty set: the table's ids start at the link index.
    void setLink(CElementSet* base, unsigned link) {
        baseSet = base;
        linkIndex = link;
        setBase(link);
    }

    CElement** address(unsigned id) override { return elementSlot(id); }
    unsigned end() const override;
    unsigned lowest() const override;
    // The base set's entry below the link index, its own entry up to its end, else a
    // null cell.
    virtual CElement** elementSlot(unsigned id);

    CPoint* addPoint(unsigned id, const CPoint& e) override {
        return route(id, e, &CElementSet::addPoint, points_);
    }
    CPoints* addPoints(unsigned id, const CPoints& e) override {
        return route(id, e, &CElementSet::addPoints, clouds);
    }
    CRod* addRod(unsigned id, const CRod& e) override {
        return route(id, e, &CElementSet::addRod, rods);
    }
    CTria* addTria(unsigned id, const CTria& e) override {
        return route(id, e, &CElementSet::addTria, trias);
    }
    CQuad* addQuad(unsigned id, const CQuad& e) override {
        return route(id, e, &CElementSet::addQuad, quads);
    }
    CTetra* addTetra(unsigned id, const CTetra& e) override {
        return route(id, e, &CElementSet::addTetra, tetras);
    }
    CHexa* addHexa(unsigned id, const CHexa& e) override {
        return route(id, e, &CElementSet::addHexa, hexas);
    }
    CPenta* addPenta(unsigned id, const CPenta& e) override {
        return route(id, e, &CElementSet::addPenta, pentas);
    }
    CPyram* addPyram(unsigned id, const CPyram& e) override {
        return route(id, e, &CElementSet::addPyram, pyrams);
    }
    CPolygon* addPolygon(unsigned id, const CPolygon& e, unsigned n) override;
    // Only its own elements: an id of the base set is left alone.
    CElement* remove(unsigned id) override;

    CElementSet* baseSet = nullptr;
    unsigned linkIndex = 0;

private:
    // The typed add of the base set below the link index, else the set's own.
    template <class T>
    T* route(unsigned id, const T& e, T* (CElementSet::*add)(unsigned, const T&),
             CAutoArray<T>& own) {
        if (baseSet == nullptr) {
            return nullptr;
        }
        if (id < linkIndex) {
            return (baseSet->*add)(id, e);
        }
        return store(own, id, e);
    }

    CElement* nullCell = nullptr;
};
