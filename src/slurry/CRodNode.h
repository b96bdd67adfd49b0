#pragma once

#include "numerics/CVec.h"

#include <memory>
#include <vector>

class CComponentEntity;
class CRodBranch;
class CRodLeaf;

// Walks rod trees. A branch never visits its leaves by itself: each visitor decides.
class CRodVisitor {
public:
    CRodVisitor() = default;
    virtual ~CRodVisitor() = default;
    CRodVisitor(const CRodVisitor&) = delete;
    CRodVisitor& operator=(const CRodVisitor&) = delete;

    virtual void visitBranch(CRodBranch* branch) = 0;
    virtual void visitLeaf(CRodLeaf* leaf) = 0;
};

// The kinds of tube a rod stands for; leaves copy their branch's kind.
enum RodKind : int {
    rodRoad = 0,   // ring and spokes, or the grooves of the second pad
    rodGroove = 1, // grooves
    rodNozzle = 2, // nozzle segments
    rodGetover = 3 // getover chords
};

// A straight piece of the network between two nodes of the model's node set.
class CRodNode {
public:
    CRodNode(int kind, unsigned start, unsigned end) : kind(kind), startNode(start), endNode(end) {}
    virtual ~CRodNode() = default;
    CRodNode(const CRodNode&) = delete;
    CRodNode& operator=(const CRodNode&) = delete;

    virtual void accept(CRodVisitor& visitor) = 0;
    // Only one end is replaced, the start first.
    virtual void replaceNode(unsigned oldId, unsigned newId);

    int kind;
    unsigned startNode;
    unsigned endNode;
    // Set when a cut found a crossing near that end of this rod used as the cutter.
    bool startHit = false;
    bool endHit = false;
    // The element made of this rod; 0 until then.
    unsigned elementId = 0;
};

// A segment that becomes one tube element.
class CRodLeaf : public CRodNode {
public:
    using CRodNode::CRodNode;

    void accept(CRodVisitor& visitor) override { visitor.visitLeaf(this); }
    void appendElementId(std::vector<unsigned>& ids) const;

    // A groove end that opens into nothing: the leaf is dropped when no cut reached it.
    bool openStart = false;
    bool openEnd = false;
};

// A straight line of the network holding the leaves along it, with the tube section that
// every leaf gets.
class CRodBranch : public CRodNode {
public:
    // Made with one leaf over the whole line.
    CRodBranch(int kind, unsigned start, unsigned end, double width, double height,
               CComponentEntity* component = nullptr);

    void accept(CRodVisitor& visitor) override { visitor.visitBranch(this); }
    void replaceNode(unsigned oldId, unsigned newId) override;

    CRodLeaf* addLeaf(unsigned start, unsigned end);
    CRodLeaf* leafAt(std::size_t i) const { return leaves[i].get(); }
    // A radial Gaussian profile of trunc(radius) weights around the centre.
    void setProfile(double centreX, double centreY, double radius);
    // The tube height at a point: the plain height, except on a getover chord, whose depth
    // follows the profile and is 0 outside it.
    double profileHeight(double x, double y) const;

    CVec<double> weights;
    double width;
    double height;
    // Receives the element id of the branch's last leaf; not owned.
    CComponentEntity* component;
    // The part node a nozzle was made for.
    unsigned supplyNode = 0;
    std::vector<std::unique_ptr<CRodLeaf>> leaves;
    double profileCentreX = 0.0;
    double profileCentreY = 0.0;
};

using RodBranchList = std::vector<std::unique_ptr<CRodBranch>>;
