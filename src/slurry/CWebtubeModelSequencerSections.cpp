/*
 * Reads this sequencer's tagged sections from the condition file: the webtube <solver> keys, the
 * getover record, the groove pitch and segment blocks for each pad, the radius and height table,
 * and the network settings. Most readers rewind the reader before or after their section, so each
 * one is searched from the file's start whatever was read before. Values go straight into the
 * model's condition, the pads, the getover record, the height list or the factory. Errors go to
 * the message sink or the console, and settings that were taken are confirmed on the console.
 */
#include "slurry/CWebtubeModelSequencer.h"

#include "foundation/CPostMessage.h"
#include "foundation/CStaticMethod.h"
#include "foundation/CStringList.h"
#include "foundation/CTextFileReader.h"
#include "foundation/NumberField.h"
#include "foundation/PrintfNumber.h"
#include "model/tree/CModel.h"
#include "platform/Console.h"
#include "slurry/SectionTable.h"

namespace {

// Names the missing solver key and returns false, so a caller can return its result directly.
bool missingSolverKey(const wchar_t* what) {
    messageSink->println(std::wstring(L"Error : Cannot read ") + what + L".");
    return false;
}

void confirm(const std::string& text) {
    platform::writeConsole("Confirm : " + text + "\n");
}

// A size that is no finite number is said, and the factory keeps its own.
bool readSize(CStringList& section, const char* key, double& out) {
    bool refused = false;
    const bool read = section.getFiniteDouble(key, out, &refused);
    // A key that is present but not finite is reported here; the read flag is returned either way,
    // so the caller confirms only a size that was taken.
    if (refused) {
        platform::writeConsole(std::string("Error : ") + key +
                               " in <webtube_condition> is not a finite number.\n");
    }
    return read;
}

} // namespace

// The webtube variant of <solver>: the values are stored as they are read, so those before a
// missing key stay.
bool CWebtubeModelSequencer::readSolver() {
    CStringList section;
    if (!reader->readSection("<solver>", "</solver>", &section)) {
        return false;
    }
    CSolverSetting& setting = model->condition.solverSetting;
    std::string type;
    if (!section.getValue("solver_type", type)) {
        return missingSolverKey(L"solver type");
    }
    // A result of 0 from findSolverType means the type is unknown.
    if (setting.findSolverType(type) == 0) {
        messageSink->println(L"Error : Unknown solver type.");
        return false;
    }
    // Member pointers let one loop read each required count into its setting field, in this order;
    // the key itself is the name used in the error.
    const std::pair<const char*, unsigned CSolverSetting::*> counts[] = {
        {"dimension", &CSolverSetting::dimension},
        {"max_iteration", &CSolverSetting::maxIteration},
        {"max_sub_iteration", &CSolverSetting::maxSubIteration},
        {"interval_postfile", &CSolverSetting::intervalPostfile}};
    for (const auto& [key, field] : counts) {
        if (!section.getUInt(key, setting.*field)) {
            return missingSolverKey(CStaticMethod::multiByteToWide(key).c_str());
        }
    }
    // Each real carries its own wording for the error, which for sub_convergence differs from the
    // key.
    const std::tuple<const char*, const wchar_t*, double CSolverSetting::*> reals[] = {
        {"convergence", L"convergence", &CSolverSetting::convergence},
        {"sub_convergence", L"sub convergence", &CSolverSetting::subConvergence},
        {"relaxation_factor", L"relaxation_factor", &CSolverSetting::relaxationFactor}};
    for (const auto& [key, what, field] : reals) {
        if (!section.getDouble(key, setting.*field)) {
            return missingSolverKey(what);
        }
    }
    // When present, interval_pressure_calc goes into the same field as interval_postfile and
    // replaces it; when absent, the value read above stays.
    section.getUInt("interval_pressure_calc", setting.intervalPostfile);
    // The reader is rewound only on success, so the reader that runs next searches from the file's
    // start.
    reader->rewind();
    return true;
}

bool CWebtubeModelSequencer::readMizoGetover() {
    // The rewind lets the section be found wherever the reader was left.
    reader->rewind();
    CStringList section;
    if (!reader->readSection("<mizo_getover>", "</mizo_getover>", &section)) {
        return false;
    }
    const std::pair<const char*, double*> keys[] = {{"pitch", &getover.pitch},
                                                    {"area_size", &getover.areaSize},
                                                    {"width", &getover.width},
                                                    {"height", &getover.height}};
    for (const auto& [key, target] : keys) {
        // The first key that is missing or not finite returns false; keys read before it stay set,
        // but enabled is not.
        if (!section.getFiniteDouble(key, *target)) {
            platform::writeConsole(std::string("Could not read ") + key + " in <mizo_getover>.\n");
            return false;
        }
    }
    getover.enabled = true;
    reader->rewind();
    return true;
}

bool CWebtubeModelSequencer::readGrooveBlocks(
    const std::string& beginTag, const std::string& endTag, CPolishPad* const pads[3],
    int defaultPad, bool result, bool (CPolishBase::*readBlock)(CStringList&, CPolishPad&)) {
    reader->rewind();
    CStringList section;
    while (reader->readSection(beginTag, endTag, &section)) {
        // Without a "group" key the block goes to defaultPad.
        std::int32_t group = defaultPad;
        section.getInt("group", group);
        // Any group other than 1 or 2 reads nothing and leaves result as it was. The pitch blocks
        // start with false, so a first block naming group 3 breaks the loop; the segment blocks
        // start with true, so such a block is skipped.
        if (group == 1 || group == 2) {
            result = (this->*readBlock)(section, *pads[group]);
        }
        if (!result) {
            break;
        }
        // Cleared so the next readSection fills an empty list.
        section.clear();
    }
    return result;
}

// A first block that names no pad stops the pitch blocks as a failed block does.
bool CWebtubeModelSequencer::readMizoBlocks(CPolishPad* const pads[3]) {
    // A failure of the pitch blocks only warns; the value returned reflects the segment blocks
    // alone.
    if (!readGrooveBlocks("<mizo_pitch>", "</mizo_pitch>", pads, 1, false,
                          &CPolishBase::readMizoPitch)) {
        platform::writeConsole("Warnning : cannot define \"mizo_pitch\".\n");
    }
    // With no segment blocks at all, result stays true.
    const bool result = readGrooveBlocks("<mizo_segment>", "</mizo_segment>", pads, 2, true,
                                         &CPolishBase::readMizoSegment);
    if (!result) {
        platform::writeConsole("Confirm : cannot define \"mizo_segment\".\n");
    }
    reader->rewind();
    return result;
}

bool CWebtubeModelSequencer::readMizoHeight() {
    CStringList section;
    // There is no rewind first: this relies on readMizoBlocks having rewound.
    if (!reader->readSection("<mizo_height>", "</mizo_height>", &section)) {
        return false;
    }
    std::string enable;
    // Heights are enabled only when "enable" reads exactly "true".
    mizoHeightEnabled = section.getValue("enable", enable) && enable == "true";
    CStringTable table;
    bool result = true;
    // A section without a table leaves result true and adds no heights.
    if (readSectionTable(section, "<mizo_height>", "</mizo_height>", table)) {
        for (std::int32_t row = 0; row < table.getRowCount(); ++row) {
            std::string radius, height;
            // result is overwritten on each row and bad rows are skipped, so only the last row
            // decides the return. For example, a bad row followed by a good one gives true.
            result = table.getCell(row, 0, radius) && table.getCell(row, 1, height);
            if (!result) {
                messageSink->println(L"Error : failure to read <mizo_height>.");
                continue;
            }
            double r = 0.0, h = 0.0;
            // finiteRadius decides which cell the message names: the radius when it failed,
            // otherwise the height.
            const bool finiteRadius = parseFiniteReal(radius, r);
            result = finiteRadius && parseFiniteReal(height, h);
            if (!result) {
                messageSink->println(L"Error : failure to read <mizo_height>. " +
                                     nonFiniteRowText(row, finiteRadius ? height : radius) + L".");
                continue;
            }
            mizoHeights.emplace_back(r, h);
        }
    }
    reader->rewind();
    return result;
}

bool CWebtubeModelSequencer::readWebtubeCondition() {
    reader->rewind();
    CStringList section;
    if (!reader->readSection("<webtube_condition>", "</webtube_condition>", &section)) {
        return false;
    }
    std::string text;
    if (section.getValue("side_supply", text)) {
        // Any text containing "true" turns side supply on; other text turns it off.
        factory->sideSupply = text.find("true") != std::string::npos;
        if (factory->sideSupply) {
            confirm("Setting side_supply to true.");
        }
    }
    if (readSize(section, "nozzle_size", factory->nozzleSize)) {
        confirm("Setting nozzle size to " + printfFixed(factory->nozzleSize, 6) + ".");
    }
    if (section.getValue("write_exit_tube", text)) {
        writeExitTube = text.find("true") != std::string::npos;
        if (writeExitTube) {
            confirm("Setting write_exit_tube to true.");
        }
    }
    if (readSize(section, "element_division_size", factory->elementDivisionSize)) {
        confirm("Setting elenet division size to " + printfFixed(factory->elementDivisionSize, 6) +
                ".");
    }
    // When the key is absent or cannot be read, the coefficient is set to 0.5.
    if (!section.getDouble("pipe_friction_coef", model->condition.pipeFrictionCoefficient)) {
        model->condition.pipeFrictionCoefficient = 0.5;
        confirm("Setting pipe_friction_coef to 0.5.");
    }
    reader->rewind();
    return true;
}
