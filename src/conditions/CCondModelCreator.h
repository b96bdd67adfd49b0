#pragma once

#include "formats/mesh/CFileModelCreator.h"
#include "foundation/CTextFileReader.h"

#include <memory>

class CCondModelSequencer;

// Reads a condition file (extension "cond") into a model named after the file. The solver
// type of its <solver> section picks the sequencer that reads the rest: the tube-network
// sequencer for "webtube", the general one for every other type. The model carries no
// results: it is shown like any mesh.
class CCondModelCreator : public CFileModelCreator {
public:
    // The sequencer of "webtube" files, made over the creator's model and open file.
    using WebtubeSequencerMaker = std::unique_ptr<CCondModelSequencer> (*)(CModel* model,
                                                                           CTextFileReader* reader);

    // Without a webtube maker a "webtube" file ends with a message and no model.
    explicit CCondModelCreator(const std::wstring& path, WebtubeSequencerMaker webtube = nullptr);
    ~CCondModelCreator() override = default;

    // Null when the file cannot be opened or a section fails (the sequencer said why). The
    // model of a read that fails or throws is deleted; the exception goes on to the caller.
    std::unique_ptr<CModel> create() override;
    bool appendTo(const std::wstring& path, CModel* model,
                  std::vector<CComponentEntity*>* added) override;
    // The <solver> section from the file's current position into the target model.
    bool readSolver();
    // Borrowed, not owned.
    void setTargetModel(CModel* model) { targetModel = model; }

private:
    int detectSolverType();
    std::unique_ptr<CCondModelSequencer> makeSequencer(int solverType);

    CModel* targetModel = nullptr;
    CTextFileReader reader;
    WebtubeSequencerMaker makeWebtube;
};
