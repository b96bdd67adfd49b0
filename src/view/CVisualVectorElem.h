#pragma once

#include "model/tree/CEntityGroup.h"
#include "view/CPoligonFactory.h"

#include <string>
#include <vector>

class CComponentEntity;
class CNode;

// How vector arrows are shown: the vector value set's name, the shaft's world length per unit
// of the vector, the world length of one screen pixel and the element step between arrows.
struct CVisualVectorOption {
    std::wstring name;
    double lengthScale = 1.0;
    double pixelSize = 0.01;
    int step = 1;
};

// A vector value set shown as arrows: for the elements of every component of a tree, a shaft
// (a rod) from the element's centroid along its vector and a flat triangular head of a fixed
// size in pixels, turned into the shaft's direction. The arrows live in the entity's own node
// and element sets; one arrow component per source component lists them.
class CVisualVectorElem : public CEntityGroup {
public:
    using CEntityGroup::accept;
    using CEntityGroup::CEntityGroup;

    CEntityNode* clone(CEntityNode*) override { return nullptr; }
    void accept(CApplicationVisitor& visitor) override { visitor.visitVisualVector(*this); }

    // Arrows for every component under the group, in collection order; false for no group.
    bool build(CEntityGroup* group, const CVisualVectorOption& newOptions);
    // An arrow component for the component (also when it gets no arrows); false when the
    // component has no node set, element set or vector value set of the options' name whose
    // values are the component's own.
    virtual bool makeArrows(CComponentEntity& component, const CVisualVectorOption& newOptions);
    // The head at the tip of the shaft from tail to tip.
    void makeHead(const CNode& tail, const CNode& tip);
    // No children, no sources, the ids from 0.
    void clear();

    CVisualVectorOption options;
    std::vector<CComponentEntity*> sources;
    CComponentEntity* current = nullptr;
    // The back corners of the head of an arrow along +x with its tip at the origin, in pixels.
    CHullPoint headTemplate[2] = {{-3, 1, 0, 0}, {-3, -1, 0, 0}};
    unsigned nextNodeId = 0;
    unsigned nextElementId = 0;

private:
    void makeArrow(const double centroid[3], const double vector[3]);
    // The head corners turned into the direction d (a unit vector or zero).
    void turnHead(const double d[3], CHullPoint turned[2]) const;
    unsigned addNode(double x, double y, double z);
};
