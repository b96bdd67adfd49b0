/*
 * Builds a model from a condition file in one pass. create opens the file, makes the model and
 * keeps a raw pointer to it in targetModel while detectSolverType and the chosen sequencer read
 * into it. detectSolverType reads the <solver> section once to learn the type, then rewinds so the
 * sequencer starts again from the first line. makeSequencer passes "webtube" files to the injected
 * maker and all others to the general sequencer. When the read fails or throws, targetModel is
 * cleared before the model is freed.
 */
#include "conditions/CCondModelCreator.h"

#include "conditions/CVariousModelSequencer.h"
#include "foundation/CPostMessage.h"
#include "foundation/CStaticMethod.h"
#include "foundation/CStringList.h"
#include "model/tree/CModel.h"

namespace {

constexpr int webtubeType = 5;

} // namespace

CCondModelCreator::CCondModelCreator(const std::wstring& path, WebtubeSequencerMaker webtube)
    : CFileModelCreator(path), makeWebtube(webtube) {}

std::unique_ptr<CModel> CCondModelCreator::create() {
    if (!reader.open(fileName)) {
        messageSink->error(L"Cannot open file. \"" + fileName + L"\"");
        return nullptr;
    }
    auto model = std::make_unique<CModel>(fileName, CStaticMethod::getFileTitle(fileName));
    targetModel = model.get();
    try {
        const std::unique_ptr<CCondModelSequencer> sequencer = makeSequencer(detectSolverType());
        if (sequencer == nullptr || !sequencer->read()) {
            // Cleared because the model is freed with the local unique_ptr on return; a later
            // readSolver would otherwise reach a freed model.
            targetModel = nullptr;
            return nullptr;
        }
    } catch (...) {
        targetModel = nullptr;
        throw;
    }
    return model;
}

// Without a "solver_type" the reader is left where the search ended, so the general
// sequencer's own <solver> search fails from there.
int CCondModelCreator::detectSolverType() {
    if (targetModel == nullptr) {
        return 0;
    }
    CStringList section;
    if (!reader.readSection("<solver>", "</solver>", &section)) {
        return 0;
    }
    std::string type;
    if (!section.getValue("solver_type", type)) {
        messageSink->println(L"Error : Cannot read solver type.");
        return 0;
    }
    const int found = targetModel->condition.solverSetting.findSolverType(type);
    reader.rewind();
    return found;
}

std::unique_ptr<CCondModelSequencer> CCondModelCreator::makeSequencer(int solverType) {
    // A 0 from a failed detection also takes the general sequencer.
    if (solverType != webtubeType) {
        return std::make_unique<CVariousModelSequencer>(targetModel, &reader);
    }
    if (makeWebtube == nullptr) {
        messageSink->println(
            L"Error : Condition files of solver type \"webtube\" cannot be read here.");
        return nullptr;
    }
    return makeWebtube(targetModel, &reader);
}

// Returns false for any arguments and leaves the model untouched.
bool CCondModelCreator::appendTo(const std::wstring&, CModel*, std::vector<CComponentEntity*>*) {
    return false;
}

bool CCondModelCreator::readSolver() {
    return targetModel != nullptr && CVariousModelSequencer(targetModel, &reader).readSolver();
}
