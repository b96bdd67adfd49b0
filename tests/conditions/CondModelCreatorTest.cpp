#include "conditions/CCondModelCreator.h"
#include "conditions/CCondModelSequencer.h"
#include "foundation/MessageException.h"
#include "model/tree/CModel.h"
#include "support/RecordingSink.h"
#include "support/ScratchFile.h"

#include <gtest/gtest.h>

namespace {

const std::string webtubeFile = "first line\n<solver>\nsolver_type = webtube\n</solver>\n";

// Stands in for the tube-network sequencer.
class NetworkSequencer : public CCondModelSequencer {
public:
    using CCondModelSequencer::CCondModelSequencer;
    bool read() override {
        if (reader->lineNumber() != 1 || model->condition.solverSetting.solverType != 5) {
            return false;
        }
        throw MessageException(L"Broken network.");
    }
};

std::unique_ptr<CCondModelSequencer> makeNetwork(CModel* model, CTextFileReader* reader) {
    return std::make_unique<NetworkSequencer>(model, reader);
}

// The sequencer gets the model and the rewound file; what it throws reaches the caller and
// the model made for it is gone (the leak checker sees to that).
TEST(CondModelCreator, ThrowingSequencerLeavesNoModel) {
    ScratchFile file(webtubeFile, L"net.cond");
    SinkSwap messages;
    CCondModelCreator creator(file.path(), makeNetwork);
    try {
        creator.createModel();
        ADD_FAILURE() << "no exception";
    } catch (const MessageException& e) {
        EXPECT_EQ(e.message, L"Broken network.");
    }
    EXPECT_FALSE(creator.readSolver()); // no model is left to read into
    EXPECT_EQ(messages.sink.pane, L"");
}

// Without a tube-network sequencer a "webtube" file makes no model; the file is left
// rewound, so the solver section can be read from it into another model.
TEST(CondModelCreator, WebtubeFileWithoutItsSequencerGivesNoModel) {
    ScratchFile file("<solver>\nsolver_type = webtube\ndimension = 1\nmax_iteration = 1\n"
                     "interval_postfile = 1\nconvergence = 1\nrelaxation_factor = 1\n"
                     "time_progress = 0\nmax_sub_iteration = 1\n</solver>\n",
                     L"solver.cond");
    SinkSwap messages;
    CCondModelCreator creator(file.path());
    CModel model(L"given");
    creator.setTargetModel(&model);
    EXPECT_FALSE(creator.readSolver()); // nothing is open before create
    EXPECT_FALSE(creator.appendTo(file.path(), &model, nullptr));
    EXPECT_EQ(creator.create(), nullptr);
    EXPECT_EQ(messages.sink.pane,
              L"\nError : Condition files of solver type \"webtube\" cannot be read here.");
    creator.setTargetModel(&model);
    EXPECT_TRUE(creator.readSolver());
    EXPECT_EQ(model.condition.solverSetting.solverType, 5);
    EXPECT_EQ(model.condition.solverSetting.dimension, 1u);
}

} // namespace
