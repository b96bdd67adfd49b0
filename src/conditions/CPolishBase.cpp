/*
 * Parses groove sections into groove groups on a pad. A pitch section's keys go through PitchKeys,
 * which reports each missing key and notes whether a required one was absent. Only a complete
 * section with an acceptable count is laid out, as parallel grooves stepped at right angles to
 * their direction. A segment section reads width and height, parses its data table and turns each
 * row into one groove from its start to its end point, with two stop flags. Every message goes to
 * the console.
 */
#include "conditions/CPolishBase.h"

#include "conditions/CMizoPitch.h"
#include "conditions/CPolishPad.h"
#include "foundation/CStringList.h"
#include "foundation/CTableReader.h"
#include "foundation/NumberField.h"
#include "foundation/PrintfNumber.h"
#include "platform/Console.h"

#include <cfloat>
#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr double pi = std::numbers::pi;

// A pitch section lays out up to twice this many grooves: more than any pad carries, and
// few enough that a stray count cannot exhaust the memory.
constexpr std::int32_t maxGroovesPerSide = 1000000;

void console(const std::string& text) {
    platform::writeConsole(text);
}

// Key "pitch" gives the text mizo_pitch.pitch wrapped in double quotes, as the messages print it.
std::string valueName(const char* key) {
    return std::string("\"mizo_pitch.") + key + "\"";
}

// Places and sizes of grooves are finite numbers: any other value is refused as a missing
// one is, and a key whose absence goes unsaid says it here.
void readOptionalSize(CStringList& lines, const char* key, const std::string& name, double& out) {
    // The call's own result is ignored: only the refusal flag leads to a message, so a plain
    // absence stays silent here.
    bool refused = false;
    lines.getFiniteDouble(key, out, &refused);
    if (refused) {
        console("Error : the value  " + name + " is not a finite number.\n");
    }
}

// Every key is looked up, also after a required one was missing.
class PitchKeys {
public:
    explicit PitchKeys(CStringList& sectionLines) : lines(sectionLines) {}

    void required(const char* key, double& out) { need(lines.getFiniteDouble(key, out), key); }
    void required(const char* key, std::int32_t& out) { need(lines.getInt(key, out), key); }
    // confirmed and defined only print a note and never clear complete, so end_x, end_y, expand
    // and increment_dir may be left out and keep the values they had.
    void confirmed(const char* key, double& out) {
        if (!lines.getFiniteDouble(key, out)) {
            console("Confirm : cannot read the value  " + valueName(key) + ".\n");
        }
    }
    void defined(const char* key, std::int32_t& out) {
        if (!lines.getInt(key, out)) {
            console("Confirm : could not find " + valueName(key) + ". define " + key + " = 0\n");
        }
    }

    CStringList& lines;
    // Starts true; only need clears it, and readPitchKeys returns it.
    bool complete = true;

private:
    void need(bool found, const char* key) {
        if (!found) {
            console("Error : cannot read the value  " + valueName(key) + ".\n");
            complete = false;
        }
    }
};

bool readPitchKeys(CStringList& lines, CMizoPitch& p) {
    PitchKeys keys(lines);
    keys.required("position_x", p.positionX);
    keys.required("position_y", p.positionY);
    readOptionalSize(lines, "length", valueName("length"), p.length);
    keys.confirmed("end_x", p.endX);
    keys.confirmed("end_y", p.endY);
    keys.required("pitch", p.pitch);
    keys.required("degree", p.degree);
    keys.required("width", p.width);
    // Height is optional as well: when absent it keeps the CMizoPitch default of 2, which the
    // message states.
    if (!lines.getFiniteDouble("height", p.height)) {
        console("Confilm : cannot read the value  \"mizo_pitch.height\". The height was set to "
                "2mm\n");
    }
    keys.required("number_of_mizo", p.numberOfMizo);
    keys.required("mirror", p.mirror);
    keys.defined("expand", p.expand);
    keys.defined("increment_dir", p.incrementDir);
    // False when any of position_x, position_y, pitch, degree, width, number_of_mizo or mirror was
    // missing; length, end points, height, expand and increment_dir never make it false.
    return keys.complete;
}

// Only place and size are set; every other CMizo field keeps its default.
CMizo groove(double x, double y, double endX, double endY, double width, double height) {
    CMizo mizo;
    mizo.x = x;
    mizo.y = y;
    mizo.endX = endX;
    mizo.endY = endY;
    mizo.width = width;
    mizo.height = height;
    return mizo;
}

// A missing cell counts as no stop. Any cell containing "true" or "stop" anywhere, such as
// "stopped", counts as one, and the match is case-sensitive.
bool isStopFlag(const CStringTable& table, std::int32_t row, std::int32_t column) {
    std::string cell;
    return table.getCell(row, column, cell) &&
           (cell.find("true") != std::string::npos || cell.find("stop") != std::string::npos);
}

} // namespace

bool CPolishBase::readMizoPitch(CStringList& lines, CPolishPad& pad) {
    CMizoPitch pitch;
    // Returning before layoutMizoPitch means addGroup never runs, so an incomplete section adds no
    // group.
    if (!readPitchKeys(lines, pitch)) {
        return false;
    }
    // Only an upper bound is checked: a zero or negative count passes, and the layout then adds an
    // empty group because its loop never runs.
    if (pitch.numberOfMizo > maxGroovesPerSide) {
        console("Error : the value  \"mizo_pitch.number_of_mizo\" is beyond " +
                std::to_string(maxGroovesPerSide) + ".\n");
        return false;
    }
    layoutMizoPitch(pad, pitch);
    return true;
}

void CPolishBase::layoutMizoPitch(CPolishPad& pad, CMizoPitch& p) {
    CMizoGroup* group = pad.addGroup();
    // The step direction is the groove direction turned by +90 degrees, or by -90 degrees when
    // incrementDir is 1.
    const double offset = p.incrementDir == 1 ? -90.0 : 90.0;
    // In start-and-end mode the given degree is replaced by the direction from position to end:
    // position (0, 0) and end (10, 10) give 45.
    if (p.expand == CMizoGroup::startAndEndMode) {
        p.degree = std::atan2(p.endY - p.positionY, p.endX - p.positionX) / pi * 180.0;
    }
    group->mode = p.expand;
    group->length = p.length;
    group->angle = p.degree / 180.0 * pi;
    // Example: degree 0, pitch 10 and incrementDir 0 give a 90 degree step, so dx is about 0 and
    // dy is 10, and the grooves start at y 0, 10, 20.
    const double step = (p.degree + offset) * pi / 180.0;
    const double dx = std::cos(step) * p.pitch;
    const double dy = std::sin(step) * p.pitch;
    // Groove i and its end point move by the same i steps, so every groove keeps the first one's
    // direction and length.
    for (std::int32_t i = 0; i < p.numberOfMizo; ++i) {
        group->grooves.push_back(groove(p.positionX + i * dx, p.positionY + i * dy, p.endX + i * dx,
                                        p.endY + i * dy, p.width, p.height));
        // The mirror copy skips i 0, which would repeat the first groove: number_of_mizo 3 with
        // mirror 1 gives 5 grooves.
        if (p.mirror == 1 && i > 0) {
            group->grooves.push_back(groove(p.positionX - i * dx, p.positionY - i * dy,
                                            p.endX - i * dx, p.endY - i * dy, p.width, p.height));
        }
    }
}

// A section without "width" gives its grooves width 0.
bool CPolishBase::readMizoSegment(CStringList& lines, CPolishPad& pad) {
    double width = 0.0;
    // The default comes from a fresh CMizoPitch, which is 2. A missing width stays 0.
    double height = CMizoPitch().height;
    readOptionalSize(lines, "width", "\"mizo_segment.width\"", width);
    if (!lines.getFiniteDouble("height", height)) {
        console("Warnning : cannot read the value  \"mizo_pitch.height\". The height was set to " +
                printfFixed(height, 6) + ".2mm\n");
    }
    CTableReader tableReader;
    CStringTable table;
    tableReader.parse(&lines, &table);
    return layoutMizoSegment(width, height, table, pad);
}

bool CPolishBase::layoutMizoSegment(double width, double height, const CStringTable& table,
                                    CPolishPad& pad) {
    CMizoGroup* group = pad.addGroup();
    // Segment groups always use start-and-end mode, and each groove carries its own end point.
    group->mode = CMizoGroup::startAndEndMode;
    for (std::int32_t r = 0; r < table.getRowCount(); ++r) {
        float point[4];
        for (std::int32_t c = 0; c < 4; ++c) {
            std::string cell;
            double value = 0.0;
            if (!table.getCell(r, c, cell)) {
                return false;
            }
            // Rounded to single precision below, so a value beyond it is no place either.
            if (!parseFiniteReal(cell, value) || std::fabs(value) > FLT_MAX) {
                console("Error : the value  \"mizo_segment\" of row " + std::to_string(r + 1) +
                        " is not a finite number.\n");
                return false;
            }
            point[c] = static_cast<float>(value);
        }
        // The float coordinates widen back to double in the groove, so its place keeps the
        // single-precision rounding.
        CMizo mizo = groove(point[0], point[1], point[2], point[3], width, height);
        const float dy = point[3] - point[1];
        const float dx = point[2] - point[0];
        // The angle is in radians and comes from the rounded coordinates: the row 0, 0, 10, 0
        // gives 0.
        mizo.angle =
            static_cast<float>(std::atan2(static_cast<double>(dy), static_cast<double>(dx)));
        // The fifth and sixth cells are optional, and a missing one leaves its flag false.
        mizo.flag1 = isStopFlag(table, r, 4);
        mizo.flag2 = isStopFlag(table, r, 5);
        group->grooves.push_back(mizo);
    }
    return true;
}
