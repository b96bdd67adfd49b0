#pragma once

#include "slurry/CWebtubeFactory.h"

class CComponentEntity;

// The network of one fixed pad design whose dimensions are those of the pad itself: a slurry
// room at the centre (a radial fan of channels), a ring around it, four spokes out to the
// pad's edge and four families of parallel grooves. Nothing of the geometry comes from the
// condition file; the pads, the getover record and the cutting window are not used.
class CWebtubeFactoryTesk : public CWebtubeFactory {
public:
    using CWebtubeFactory::CWebtubeFactory;

    bool read(CTextFileReader*, CCuttingWindow*) override { return false; }
    bool buildTrees(RodBranchList&) override { return true; }
    bool buildElements(RodBranchList& trees, CPolishPad& pad1, CPolishPad& pad2,
                       const CMizoGetover& getover, const std::vector<CMizoHeight>& heights,
                       bool heightsEnabled, CCuttingWindow& window) override;

    // The whole design: the fan, the ring and spokes appended to trees, the grooves, and
    // every piece of them made a tube. False when the division of the grooves is refused.
    bool buildDesign(RodBranchList& trees, const std::vector<CMizoHeight>& heights,
                     bool heightsEnabled);
    // The main tube's cross-section, against which every section ratio is taken.
    static double mainArea();

private:
    struct Counters {
        unsigned nextNode;
        unsigned nextElement;
        int componentId;
    };
    struct Segment {
        double x1, y1, x2, y2;
        bool outer;
    };

    unsigned addNode(Counters& counters, double x, double y);
    void addRoomTube(unsigned id, unsigned from, unsigned to, double ratio);
    // The radial fan; returns its centre node.
    unsigned buildSlurryRoom(Counters& counters);
    void buildRingAndSpokes(Counters& counters, unsigned centre, RodBranchList& trees);
    void buildGrooves(Counters& counters, RodBranchList& grooves);
    // The pieces of the groove line y = -x / 3 + c inside the quarter ring of the pad.
    static std::vector<Segment> grooveSegments(double c);
};
