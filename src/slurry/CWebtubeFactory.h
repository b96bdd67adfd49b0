#pragma once

#include "slurry/CRodNode.h"

#include <vector>

class CCuttingWindow;
class CElementSet;
class CEntityGroup;
class CMizoHeight;
class CModel;
class CNodeSet;
class CPolishPad;
class CTextFileReader;
struct CMizoGetover;

// The builder of the slurry tube network of a "webtube" condition file. The sequencer calls,
// on the factory in use: read while it reads the file's sections; then, once the mesh blocks
// are in the model, prepareReportGroups, buildTrees and buildElements.
//
// Shared conventions: new node and element ids count up from the highest id in use plus one;
// every tube is a rod with a section record under the same id in the model's shape extras;
// new nodes lie in the plane z = 0 unless said otherwise.
class CWebtubeFactory {
public:
    CWebtubeFactory(CModel* model, bool sideSupply, double nozzleSize, double elementDivisionSize)
        : model(model), sideSupply(sideSupply), nozzleSize(nozzleSize),
          elementDivisionSize(elementDivisionSize) {}
    virtual ~CWebtubeFactory() = default;
    CWebtubeFactory(const CWebtubeFactory&) = delete;
    CWebtubeFactory& operator=(const CWebtubeFactory&) = delete;

    // Reads the builder's own sections of the condition file.
    virtual bool read(CTextFileReader* reader, CCuttingWindow* window) = 0;
    // Draws a chain of 20 rods from every slurry header to each node of the header's part,
    // in one "Report_<part>" component per header under the "Report" group. False after the
    // first header without its part.
    virtual bool prepareReportGroups();
    virtual bool buildTrees(RodBranchList& trees) = 0;
    // False ends the load: the network was not built.
    virtual bool buildElements(RodBranchList& trees, CPolishPad& pad1, CPolishPad& pad2,
                               const CMizoGetover& getover, const std::vector<CMizoHeight>& heights,
                               bool heightsEnabled, CCuttingWindow& window) = 0;

    CModel* model;
    bool sideSupply;
    double nozzleSize;
    double elementDivisionSize;

    // The most nodes the division of the grooves may make. A node of the divided network
    // costs about 230 bytes at the load's peak (bench/webtube_bench.cpp), so this bound keeps
    // a load within about 5 GB, which a workstation holds.
    static constexpr unsigned maxDivisionNodes = 20'000'000;
    // A division of this many nodes or more, about half a second, reports its progress.
    static constexpr unsigned longDivisionNodes = 1'000'000;

protected:
    // Cuts the grooves against the trees so that crossing tubes share a node, breaks the
    // grooves into pieces of elementDivisionSize and turns every leaf into a tube; both
    // lists are emptied. False, with a line, when the division would make more than
    // maxDivisionNodes nodes: then none of them is made, and the lists are emptied too.
    bool buildRodElements(CNodeSet* nodes, CElementSet* elements, RodBranchList& grooves,
                          RodBranchList& trees, const std::vector<CMizoHeight>* heights,
                          bool heightsEnabled, double mainArea);
    // The "Report" group under the model's root, which the sequencer makes; made here when
    // a caller did not.
    CEntityGroup* reportGroup() const;

private:
    // The section ratio of the report tubes: (header 1 / main inlet) squared, 1.0 when
    // there is no header or no usable ratio.
    double reportRatio() const;
    // Entry h is true where the node set holds node h, at which slurry header h's report
    // chains start.
    std::vector<bool> headersWithTheirNode() const;
    void cutGrooves(CNodeSet* nodes, RodBranchList& grooves, RodBranchList& trees);
    bool divideGrooves(CNodeSet* nodes, RodBranchList& grooves);
    void drawReportChain(unsigned header, unsigned target, double ratio, unsigned& nextElement,
                         std::vector<unsigned>& elementIds);
};
