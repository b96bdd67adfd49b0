#pragma once

#include "slurry/CRodNode.h"

#include <vector>

class CElementSet;
class CComponentEntity;
class CMizoHeight;
class CNodeSet;
struct CShapeExtra;
template <class T, int n> class CConditionSet;

// Turns every leaf into a tube element (a rod with its section record) and lists the
// elements in their components. With side supply a nozzle's part node is moved onto the
// nearest end of the nozzle's pieces and joined there.
class CRodCollectElemVisitor : public CRodVisitor {
public:
    struct Target {
        CElementSet* elements;
        CNodeSet* nodes;
        // Lists the rods of the road and groove kinds.
        CComponentEntity* roads;
        CConditionSet<CShapeExtra, 1>* sections;
    };

    CRodCollectElemVisitor(const Target& target, double mainArea, bool sideSupply,
                           const std::vector<CMizoHeight>* heights, bool heightsEnabled);

    void visitBranch(CRodBranch* branch) override;
    void visitLeaf(CRodLeaf* leaf) override;

private:
    // A leaf with an open end is dropped where it touches an end of its branch that no cut
    // reached.
    bool opensIntoNothing(const CRodLeaf& leaf) const;
    double leafHeight(const CRodLeaf& leaf, double midX, double midY) const;
    void joinSupply(CRodBranch* branch, unsigned nearest);

    Target target;
    double mainArea;
    bool sideSupply;
    const std::vector<CMizoHeight>* heights;
    bool heightsEnabled;
    CRodBranch* current = nullptr;
    bool rodMade = false;
};
