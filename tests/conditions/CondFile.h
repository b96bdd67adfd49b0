#pragma once

#include "conditions/CCondModelSequencer.h"
#include "foundation/CPostMessage.h"
#include "foundation/CTextFileReader.h"
#include "model/tree/CModel.h"
#include "support/LineEnds.h"
#include "support/RecordingSink.h"
#include "support/ScratchFile.h"

#include <memory>
#include <string>

// A sequencer with nothing of its own, for driving the section readers one by one.
class SectionSequencer : public CCondModelSequencer {
public:
    using CCondModelSequencer::CCondModelSequencer;
    bool read() override { return true; }
};

// A condition file on disk, opened in a reader, with a fresh model and a recording sink.
struct CondFile {
    explicit CondFile(const std::string& lfText, bool crlf = false)
        : file(crlf ? withCrLf(lfText) : lfText, L"test.cond") {
        reader.open(file.path());
    }

    // The solver type a file would have set before its tables are read.
    CondFile& withSolverType(int type) {
        model->condition.solverSetting.solverType = type;
        return *this;
    }

    ScratchFile file;
    CTextFileReader reader;
    std::unique_ptr<CModel> model = std::make_unique<CModel>(L"test");
    SinkSwap messages;
    SectionSequencer sequencer{model.get(), &reader};
};
