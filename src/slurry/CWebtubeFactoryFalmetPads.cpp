#include "slurry/CWebtubeFactoryFalmet.h"

bool CWebtubeFactoryFalmet::buildElements(RodBranchList& trees, CPolishPad& pad1,
                                          CPolishPad& pad2, const CMizoGetover& getover,
                                          const std::vector<CMizoHeight>& heights,
                                          bool heightsEnabled, CCuttingWindow& window) {
    return buildNetwork(trees, groovesOf(pad1), groovesOf(pad2), getover, heights,
                        heightsEnabled, window);
}

// The pad model of the condition files is not there yet: its grooves come in with it.
std::vector<CWebtubeFactoryFalmet::Groove> CWebtubeFactoryFalmet::groovesOf(CPolishPad&) {
    return {};
}
