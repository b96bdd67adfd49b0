/*
 * Turns a case file into a model. readCase loads and parses the case text, checks its type, reads
 * the geometry's first-step file into a new model, then reads each scalar variable entry onto it,
 * reports the steps and runs the interface flow report. create hands out the model only when
 * readCase succeeds, and appendTo always declines. A geometry that yields no node and no element
 * discards the model, so create then returns null.
 */
#include "formats/results/CEnsightModelCreator.h"

#include "foundation/CPostMessage.h"
#include "foundation/CStaticMethod.h"
#include "model/tree/CModel.h"
#include "model/values/CValueSet.h"
#include "platform/TextCodec.h"
#include "platform/TextInput.h"

namespace {

// False only when the file does not open; the lines are joined in the form readLine returns them,
// and the result is appended to text.
bool loadText(const std::wstring& path, std::string& text) {
    platform::TextInput input;
    if (!input.open(path))
        return false;
    std::string line;
    while (input.readLine(line))
        text += line;
    return true;
}

// Which step of how many the case holds is read, when it holds steps at all.
void reportSteps(const CEnsightCaseFile& caseFile) {
    // Nothing is reported when no set governs (0), or when the governing number names a set the
    // TIME section never defined.
    const int number = caseFile.governingTimeSet();
    const auto set = caseFile.timeSets.find(number);
    if (number == 0 || set == caseFile.timeSets.end())
        return;
    const CEnsightCaseFile::TimeSet& steps = set->second;
    std::wstring time;
    if (!steps.times.empty())
        time = L" (time " + platform::decodeNarrow(steps.times.front()) + L")";
    messageSink->println(L"Confirm : the case holds " + std::to_wstring(steps.steps) +
                         L" time steps; the first" + time + L" is read.");
}

} // namespace

std::unique_ptr<CModel> CEnsightModelCreator::create() {
    if (!readCase(fileName))
        return nullptr;
    return std::move(model);
}

bool CEnsightModelCreator::appendTo(const std::wstring&, CModel*, std::vector<CComponentEntity*>*) {
    return false;
}

bool CEnsightModelCreator::readCase(const std::wstring& path) {
    std::string text;
    if (!loadText(path, text))
        return false;
    CEnsightCaseFile caseFile;
    caseFile.parse(text);
    const std::wstring folder = CStaticMethod::getFolder(path);
    // A case without a FORMAT section leaves type empty and is read as EnSight Gold.
    if (!caseFile.type.empty() && caseFile.type != "ensight gold") {
        messageSink->println(L"Error : the case \"" + path + L"\" is of type \"" +
                             platform::decodeNarrow(caseFile.type) +
                             L"\"; only EnSight Gold cases are read.");
        return false;
    }
    const CEnsightCaseFile::Entry* geometry = caseFile.geometry();
    std::wstring file;
    // Preset because a missing geometry entry or an empty file name never reaches firstStepFile;
    // when firstStepFile is called and fails, it replaces this text with its own reason.
    std::wstring why = L"it names no geometry file (model:)";
    if (geometry == nullptr || geometry->file.empty() ||
        !caseFile.firstStepFile(*geometry, file, why)) {
        messageSink->println(L"Error : the case \"" + path + L"\" is not read: " + why + L".");
        return false;
    }
    model = std::make_unique<CModel>(CStaticMethod::getFileTitle(path));
    if (!readGeometry(folder + file)) {
        model.reset();
        return false;
    }
    // Nothing of the geometry was made (it ends inside its header or its first part, or holds
    // no part): a model of nothing would take the window's caption, and its variables would
    // only say that they do not fit it.
    if (nextNodeId == 1 && nextElementId == 1) {
        postNothingRead(path, L"; no model is made.");
        model.reset();
        return false;
    }
    // Entries are visited in file order. Unknown keywords are named, scalar entries are read, and
    // geometry and skipped entries pass silently.
    for (const CEnsightCaseFile::Entry& entry : caseFile.entries) {
        if (entry.kind == CEnsightCaseFile::Kind::unknown)
            messageSink->println(L"Unknown keyword \"" + platform::decodeNarrow(entry.keyword) +
                                 L"\"");
        else if (entry.kind == CEnsightCaseFile::Kind::scalarPerNode ||
                 entry.kind == CEnsightCaseFile::Kind::scalarPerElement)
            readVariable(caseFile, entry, folder);
    }
    reportSteps(caseFile);
    reportInterfaceFlow(0.1, L"InterfaceVolumeFlow");
    return true;
}
