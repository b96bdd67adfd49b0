#pragma once

#include "conditions/CCondModelSequencer.h"
#include "conditions/CPolishBase.h"
#include "conditions/CPolishPad.h"
#include "slurry/CCuttingWindow.h"
#include "slurry/CMizoHeight.h"
#include "slurry/CWebtubeFactoryTesk.h"

#include <memory>
#include <string>
#include <vector>

class CComponentEntity;
class CStringList;

// Reads a condition file of solver type "webtube", builds its slurry tube network in the
// model and writes the network as Nastran bulk data named after the condition file (its
// title and ".nas") in the working directory. The road:
//
//   <solver>, the factory's own sections, <material>, <inlet_node_bc> (after <material>),
//   <mizo_getover>        the conditions; the road ends when one of the first four fails
//   <mizo_pitch>, <mizo_segment>, <mizo_height>
//   "Report" group, "FIELD" component, then the <part>, <node> and <element> blocks, and
//   the refusal of what names a node that no block gives
//   <webtube_condition>   the network settings
//   report chains, rod trees and tubes (the road ends when the grooves' division is refused);
//   clean-up, merge and renumbering; the mesh file
class CWebtubeModelSequencer : public CCondModelSequencer, public CPolishBase {
public:
    CWebtubeModelSequencer(CModel* model, CTextFileReader* reader);
    ~CWebtubeModelSequencer() override = default;
    // The condition-file creator's maker of the sequencer of "webtube" files.
    static std::unique_ptr<CCondModelSequencer> make(CModel* model, CTextFileReader* reader);

    bool readSolver() override;
    // True when the road reached the writing of the mesh file, whether or not it was written.
    bool read() override;

    bool build(const std::wstring& outputPath);
    bool readConditions();
    bool readFactoryConditions();
    // pads: {none, pad1, pad2}, indexed by a groove block's group number.
    bool readMizoBlocks(CPolishPad* const pads[3]);
    bool readMizoHeight();
    bool readMizoGetover();
    bool readWebtubeCondition();

    CPolishPad pad1;
    CPolishPad pad2;
    CMizoGetover getover;
    std::vector<CMizoHeight> mizoHeights;
    bool mizoHeightEnabled = false;
    CCuttingWindow cuttingWindow;
    CWebtubeFactoryTesk teskFactory;
    CWebtubeFactory* factory = &teskFactory;
    // Kept for the solver; nothing here reads it.
    bool writeExitTube = false;

private:
    // The blocks of one groove section kind, each to the pad its "group" key names;
    // defaultPad without the key. Stops at the first block that fails.
    bool readGrooveBlocks(const std::string& beginTag, const std::string& endTag,
                          CPolishPad* const pads[3], int defaultPad, bool result,
                          bool (CPolishBase::*readBlock)(CStringList&, CPolishPad&));
    void cleanMesh();
    void writeMesh(const std::wstring& outputPath);
};
