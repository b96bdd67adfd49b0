/*
 * Gives buildNetwork the grooves of both pads, read group by group.
 */
#include "conditions/CMizoGroup.h"
#include "conditions/CPolishPad.h"
#include "slurry/CWebtubeFactoryFalmet.h"

bool CWebtubeFactoryFalmet::buildElements(RodBranchList& trees, CPolishPad& pad1, CPolishPad& pad2,
                                          const CMizoGetover& getover,
                                          const std::vector<CMizoHeight>& heights,
                                          bool heightsEnabled, CCuttingWindow& window) {
    return buildNetwork(trees, groovesOf(pad1), groovesOf(pad2), getover, heights, heightsEnabled,
                        window);
}

// A group of an unknown end-point mode gives its grooves no end points: they stand at the
// origin.
std::vector<CWebtubeFactoryFalmet::Groove> CWebtubeFactoryFalmet::groovesOf(CPolishPad& pad) {
    std::vector<Groove> out;
    // Grooves come out in the order of the pad's groups and of each group's grooves; null groups
    // add none.
    for (const auto& group : pad.groups) {
        if (group == nullptr) {
            continue;
        }
        for (const CMizo& groove : group->grooves) {
            // flag1 and flag2 become openStart and openEnd; the ends start at 0 for
            // getMizoEndPoints to fill.
            Groove g{0.0, 0.0, 0.0, 0.0, groove.width, groove.height, groove.flag1, groove.flag2};
            CMizoGroup::getMizoEndPoints(*group, groove, g.x1, g.y1, g.x2, g.y2);
            out.push_back(g);
        }
    }
    return out;
}
