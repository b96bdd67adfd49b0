/*
 * Writes the changed program in this order: the header lines, then one motion line per tool-path
 * node, then the trailer lines. write first finds the node set and the five named value sets, and
 * only then opens the file. A Run carries the state from node to node: the current angles, the
 * exchange and reversal flags, the last speed written, the change row and the previous X.
 * writeNode asks the change-mode table for its next row and puts a change block before a node when
 * it is due. Each node's spin and angles are then stored back in the value sets.
 */
#include "cnc/CZeekoFileWriter.h"

#include "cnc/CZeekoModel.h"
#include "foundation/CPostMessage.h"
#include "foundation/CStringList.h"
#include "foundation/PrintfNumber.h"
#include "model/mesh/CNodeSet.h"
#include "model/values/CFloatValueSet.h"

#include <algorithm>
#include <cmath>

namespace {

enum ValueSet { liftSet, feedSet, aAngleSet, bAngleSet, spinSet };

const wchar_t* const valueSetNames[] = {L"Lift", L"Feed", L"A-angle", L"B-angle", L"Spin"};

} // namespace

CZeekoFileWriter::CZeekoFileWriter(const CStringList* header, const CStringList* trailer,
                                   double speed)
    : spindleSpeed(speed), headerLines(header), trailerLines(trailer) {}

double CZeekoFileWriter::ToolPath::value(int set, unsigned id) const {
    double v = 0.0;
    // A node with no value reads as 0.
    return sets[set]->getValue(id, v) ? v : 0.0;
}

bool CZeekoFileWriter::write(CModel* target, const std::wstring& path) {
    auto* changed = dynamic_cast<CZeekoModel*>(target);
    // These checks come before the file is touched.
    if (changed == nullptr || headerLines == nullptr || trailerLines == nullptr) {
        messageSink->println(L"Error : failure to waite \"" + path + L"\"");
        return false;
    }
    model = changed;
    ToolPath toolPath;
    // The file is written only when every value set was found.
    if (!findToolPath(*changed, toolPath) ||
        !writeFile(path, [&] { return writeProgram(*changed, toolPath); })) {
        messageSink->println(L"Error : failure to write \"" + path + L"\"");
        return false;
    }
    return true;
}

bool CZeekoFileWriter::findToolPath(CZeekoModel& changed, ToolPath& toolPath) const {
    toolPath.nodes = changed.getNodeSet();
    bool complete = toolPath.nodes != nullptr;
    // The loop runs to the end even after a failed lookup, so `complete` reports whether all six
    // lookups succeeded.
    for (int i = 0; i < 5; ++i) {
        toolPath.sets[i] = dynamic_cast<CFloatValueSet*>(changed.findValueSet(valueSetNames[i]));
        complete = complete && toolPath.sets[i] != nullptr;
    }
    return complete;
}

bool CZeekoFileWriter::writeProgram(CZeekoModel& changed, const ToolPath& toolPath) {
    for (const std::string& line : *headerLines) {
        output.put(line);
        output.put("\n");
    }
    Run run;
    startRun(changed, toolPath, run);
    CNodeSet& nodes = *toolPath.nodes;
    // The nodes of the trailer are written with the trailer's own lines.
    const unsigned end = changed.firstTrailerNode != 0
                             ? std::min(changed.firstTrailerNode, nodes.end())
                             : nodes.end();
    // Node ids can have gaps; ids without a node are passed over.
    for (unsigned id = nodes.lowest(); id < end; ++id) {
        if (nodes.at(id) != nullptr) {
            writeNode(changed, toolPath, run, id);
        }
    }
    for (const std::string& line : *trailerLines) {
        output.put(line);
        output.put("\n");
    }
    return true;
}

// A program without motion lines starts from zeros. The row before the first one taken
// carries the program's own start angles, so the first block keeps them.
void CZeekoFileWriter::startRun(CZeekoModel& changed, const ToolPath& toolPath, Run& run) const {
    run.startSpin = toolPath.value(spinSet, 1);
    run.currentA = toolPath.value(aAngleSet, 1);
    run.currentB = toolPath.value(bAngleSet, 1);
    changed.changeMode.setStartAngles(run.currentA, run.currentB);
    // A default row does not exchange, so both of its pairs are the start angles.
    run.row.setStartAngles(run.currentA, run.currentB);
    // The first motion line carries an S word only when its speed differs from the spindle line's.
    run.lastSpeed = std::fabs(spindleSpeed);
    const CFloatBox box = toolPath.nodes->getBoundingBox();
    run.xmin = box.xmin;
    run.xmax = box.xmax;
    if (const CNode* first = toolPath.nodes->find(toolPath.nodes->lowest())) {
        // Starting from the first node's X lets the first edge test see that node's own position.
        run.previousX = first->x;
    }
}

void CZeekoFileWriter::writeNode(CZeekoModel& changed, const ToolPath& toolPath, Run& run,
                                 unsigned id) {
    const CNode& node = *toolPath.nodes->at(id);
    double spin = toolPath.value(spinSet, id);
    // Once a block reverses the spin, every later node's stored spin is negated as well.
    if (run.spinReversed) {
        spin = -spin;
    }
    if (!run.pendingChange) {
        // While a row is pending, no further row is taken, so the pending row waits for a line
        // end.
        run.pendingChange = changed.changeMode.next(node.y, run.row);
    }
    // This is an exact match against the bounding-box edges, using the previous node's X. A block
    // therefore comes before the first node after the tool reaches an edge.
    const bool atLineEnd = run.previousX == run.xmin || run.previousX == run.xmax;
    if (run.firstPoint ||
        (atLineEnd && (run.pendingChange || run.row.repeatAtEdges || run.row.repeatAtEdges2))) {
        writeChangeBlock(run.pendingChange, run, spin);
        run.firstPoint = false;
        run.pendingChange = false;
    }
    const double speed = std::fabs(spin);
    // Example: a last speed of 1200 and a spin of -1200 give the same speed, so no S word is
    // written.
    const bool speedChanged = speed != run.lastSpeed;
    writeMotionLine(run, node.x, node.y, toolPath.value(liftSet, id), toolPath.value(feedSet, id),
                    spin, speedChanged);
    run.lastSpeed = speed;
    toolPath.sets[spinSet]->setValue(id, spin);
    toolPath.sets[aAngleSet]->setValue(id, run.currentA);
    toolPath.sets[bAngleSet]->setValue(id, run.currentB);
    run.previousX = node.x;
}

void CZeekoFileWriter::writeDwell(double wait) {
    output.put("G04 X");
    // Example: 0.5 becomes "0.5", and 2.4 becomes "2".
    output.put(printfFixed(wait, wait < 1.0 ? 1 : 0));
    output.put("    (WAIT FOR PERIOD)\n");
}

void CZeekoFileWriter::writeChangeBlock(bool newRow, Run& run, double& spin) {
    const CZeekoChangeModeItem& row = run.row;
    if (row.reverseSpin || newRow) {
        output.put("M05    (STOP H SPINDLE)\n");
    }
    writeDwell(row.wait);
    if (row.exchangeAAngle || newRow) {
        // A new row starts from its own exchange flag; after that, each block of an exchanging row
        // toggles it. Pair 0 and pair 1 therefore alternate from one edge to the next.
        run.exchanged = newRow ? row.exchangeAAngle : !run.exchanged;
        const int pair = run.exchanged ? 0 : 1;
        run.currentA = row.exchangedA[pair];
        run.currentB = row.exchangedB[pair];
        output.put("G01 F2000.000\nG01 A" + printfFixed(run.currentA, 3) + " B" +
                   printfFixed(run.currentB, 3) + "\n");
    }
    if (row.reverseSpin || newRow) {
        if (newRow) {
            run.spinReversed = row.reverseSpin;
            // A new row sets the spin from the start spin's sign, while a repeat flips the current
            // sign. Because spin is a reference, the flipped value also reaches the motion line
            // and the value set.
            spin = row.reverseSpin ? -run.startSpin : run.startSpin;
        } else {
            run.spinReversed = !run.spinReversed;
            spin = -spin;
        }
        // A negative spin is written as M04 with its magnitude, matching how the reader takes M04
        // as -S.
        output.put(spin < 0.0 ? "M04 S" + printfFixed(-spin, 0) + "    (SET H SPIN CW)\n"
                              : "M03 S" + printfFixed(spin, 0) + "    (SET H SPIN CCW)\n");
    }
    writeDwell(row.wait);
    output.put("G01    (FEEDRATE MOVE)\n");
}

void CZeekoFileWriter::writeMotionLine(const Run& run, double x, double y, double lift, double feed,
                                       double spin, bool withSpeed) {
    std::string line;
    writeWord(line, run.currentA, 8, 'A');
    writeWord(line, run.currentB, 8, 'B');
    // The C word is always written as zero.
    line += " C0.000 ";
    writeWord(line, x, 8, 'X');
    line += ' ';
    writeWord(line, y, 8, 'Y');
    line += ' ';
    writeWord(line, lift, 7, 'Z');
    line += ' ';
    writeWord(line, feed, 9, 'F');
    line += ' ';
    if (withSpeed) {
        // The speed is left-aligned and has no decimals; without it the line keeps its trailing
        // blank.
        writeWordFormatted(line, std::fabs(spin), 7, "S", false, 0);
    }
    line += '\n';
    output.put(line);
}

void CZeekoFileWriter::writeWord(std::string& out, double value, std::size_t width, char letter) {
    const char prefix[] = {letter, '\0'};
    writeWordFormatted(out, value, width, prefix, true, 3);
}

// The pad makes a one-letter word exactly width characters; a number too long for it is
// written whole, never cut.
void CZeekoFileWriter::writeWordFormatted(std::string& out, double value, std::size_t width,
                                          const char* prefix, bool rightAligned, int precision) {
    const std::string number = printfFixed(value, precision);
    // Example: with width 8 and "12.500" (6 characters), the pad is 1, giving " X12.500". A
    // 9-character number gets no pad.
    const std::size_t pad = width > number.size() + 1 ? width - number.size() - 1 : 0;
    if (rightAligned) {
        out.append(pad, ' ');
    }
    out += prefix;
    out += number;
    if (!rightAligned) {
        out.append(pad, ' ');
    }
}
