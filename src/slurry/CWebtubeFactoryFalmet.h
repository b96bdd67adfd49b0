#pragma once

#include "slurry/CWebtubeFactory.h"

#include <functional>

class CNode;

// The network built from the condition file's own data: the grooves of both pads clipped by
// the cutting window, a nozzle across every node of every part, and getover chords around
// those nodes.
//
//   <cutting_window>
//   angle = 0.0
//   name = window  row = 2  col = 2     the corner table, one x, y row per corner
//   <data>
//   -100, 100
//   100, -100
//   </data>
//   </cutting_window>
class CWebtubeFactoryFalmet : public CWebtubeFactory {
public:
    using CWebtubeFactory::CWebtubeFactory;

    // A groove as the clipping sees it.
    struct Groove {
        double x1, y1, x2, y2;
        double width, height;
        bool openStart, openEnd;
    };

    // Reads <cutting_window> from the reader's position into the window.
    bool read(CTextFileReader* reader, CCuttingWindow* window) override;
    // One nozzle branch per node of every part.
    bool buildTrees(RodBranchList& trees) override;
    bool buildElements(RodBranchList& trees, CPolishPad& pad1, CPolishPad& pad2,
                       const CMizoGetover& getover, const std::vector<CMizoHeight>& heights,
                       bool heightsEnabled, CCuttingWindow& window) override;

    // The network from the grooves of both pads: pad 1's grooves are cut by the nozzles,
    // pad 2's grooves and the getover chords, then broken into pieces and made tubes.
    bool buildNetwork(RodBranchList& trees, const std::vector<Groove>& pad1,
                      const std::vector<Groove>& pad2, const CMizoGetover& getover,
                      const std::vector<CMizoHeight>& heights, bool heightsEnabled,
                      CCuttingWindow& window);
    // Keeps the part of each groove inside the rectangle (minimum x, maximum y, maximum x,
    // minimum y) as a branch of the kind in out.
    void clipGrooves(const std::vector<Groove>& grooves, const float rect[4], int kind,
                     RodBranchList& out);
    // Chords of a circle of diameter areaSize around every part node, pitch apart.
    void addGetoverChords(const CMizoGetover& getover, RodBranchList& trees);
    // The grooves of a pad's groups, in order.
    static std::vector<Groove> groovesOf(CPolishPad& pad);

private:
    // Every part's listed nodes that exist, parts in order from child 1 of "Component".
    void forEachPartNode(const std::function<void(unsigned id, const CNode& node)>& f);
    // The main tube's cross-section, from the first slurry header; 0 without one.
    double headerArea() const;
    unsigned addNode(unsigned& nextNode, double x, double y);
};
