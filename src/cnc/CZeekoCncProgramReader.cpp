// The CNC program of the polishing machine, as the changer reads it:
//
//   %                                   header: every line before the first motion line
//   (ZKO PROGRAM)
//   M03 S1000                           spindle line: M03 turns with +S, M04 with -S
//   A0.000 B-1.500 C0.000 X12.500 Y-3.000 Z0.120 F500.0 S1200    motion line: one node
//   ...                                 other lines between motions carry nothing
//   (ZKOREGIONNAME: CLEARING)           trailer: the line that holds the marker and every
//   M30                                 later one, as read
#include "cnc/CZeekoModel.h"
#include "cnc/CZeekoModelCreator.h"
#include "foundation/CPostMessage.h"
#include "foundation/CStaticMethod.h"
#include "foundation/NumberField.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CComponentEntity.h"
#include "model/values/CAutoFloatValueSet.h"
#include "model/values/CValueSetCollection.h"
#include "platform/NumberParse.h"
#include "platform/TextInput.h"

#include <optional>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::size_t skipBlanks(std::string_view line, std::size_t i) {
    while (i < line.size() && isBlank(line[i])) {
        ++i;
    }
    return i;
}

// The whitespace-separated words of a line from its start, at most N of them.
template <std::size_t N>
std::size_t splitWords(std::string_view line, std::string_view (&words)[N]) {
    std::size_t count = 0;
    std::size_t i = 0;
    while (count < N) {
        i = skipBlanks(line, i);
        if (i == line.size()) {
            break;
        }
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i])) {
            ++i;
        }
        words[count++] = line.substr(start, i - start);
    }
    return count;
}

// A line the machine does nothing for: blank, or parenthesised comments alone, after a block
// number or not ("N40 (NEXT LINE)"). A comment left open is not taken for one, since what
// follows its parenthesis may be read as codes.
bool carriesNoInstruction(std::string_view line) {
    std::size_t i = skipBlanks(line, 0);
    if (i + 1 < line.size() && line[i] == 'N' && line[i + 1] >= '0' && line[i + 1] <= '9') {
        ++i;
        while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
            ++i;
        }
    }
    for (i = skipBlanks(line, i); i < line.size(); i = skipBlanks(line, i)) {
        if (line[i] != '(') {
            return false;
        }
        const std::size_t close = line.find(')', i);
        if (close == std::string_view::npos) {
            return false;
        }
        i = close + 1;
    }
    return true;
}

std::string_view withoutLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    return line;
}

// The nodes, rods and value sets of the tool path as the lines come.
class ToolPath {
public:
    ToolPath(CZeekoModel& model, double magnification)
        : nodes(model.getNodeSet()), elements(model.getElementSet()), magnification(magnification) {
        const wchar_t* names[] = {L"Lift", L"Feed", L"A-angle", L"B-angle", L"Spin"};
        for (int i = 0; i < 5; ++i) {
            sets[i] = new CAutoFloatValueSet(names[i]);
            model.getValueSetCollection()->add(sets[i]);
        }
    }

    // a, b, c, x, y, z, f of a motion line.
    unsigned add(const double (&words)[7], double spin) {
        const unsigned id = nextNode++;
        nodes->add(id, CNode(id, words[3], words[4], words[5] * magnification));
        if (id > 1) {
            elements->addRod(id - 1, CRod(id - 1, id - 1, id));
        }
        const double values[] = {words[5], words[6], words[0], words[1], spin};
        for (int i = 0; i < 5; ++i) {
            sets[i]->setValue(id, values[i]);
        }
        return id;
    }

    unsigned rodCount() const { return nextNode > 1 ? nextNode - 2 : 0; }

private:
    CNodeSet* nodes;
    CElementSet* elements;
    double magnification;
    CAutoFloatValueSet* sets[5] = {};
    unsigned nextNode = 1;
};

// Where the program's lines go. The header holds the lines before the first motion line, the
// trailer the line that holds the marker and every later one. Without a marker the lines after
// the last motion line are the trailer, so that the program's end (M05, M30) is never lost; a
// marker before the first motion line ends the header, so that no line is kept twice. The
// other lines between the first motion line and the trailer are left out, and those that
// carry a code or a move are counted.
class ProgramLines {
public:
    ProgramLines(CStringList& header, CStringList& trailer,
                 CZeekoModelCreator::LeftOutLines& leftOut)
        : header(header), trailer(trailer), leftOut(leftOut) {}

    void beginTrailer() {
        leaveOutTail();
        inTrailer = true;
        inHeader = false;
    }
    bool trailerBegun() const { return inTrailer; }

    void keep(std::string_view line, bool motion, std::size_t number) {
        if (motion) {
            inHeader = false;
            leaveOutTail();
        }
        if (inHeader) {
            header.emplace_back(line);
        } else if (inTrailer) {
            trailer.emplace_back(line);
        } else if (!motion) {
            tail.emplace_back(number, line);
        }
    }

    void finish() {
        if (!inTrailer) {
            for (auto& [number, line] : tail) {
                trailer.push_back(std::move(line));
            }
        }
    }

private:
    void leaveOutTail() {
        for (const auto& [number, line] : tail) {
            if (carriesNoInstruction(line)) {
                continue;
            }
            if (leftOut.count++ == 0) {
                leftOut.firstNumber = number;
                leftOut.first = line;
            }
        }
        tail.clear();
    }

    CStringList& header;
    CStringList& trailer;
    CZeekoModelCreator::LeftOutLines& leftOut;
    // The lines since the last motion line, with their numbers.
    std::vector<std::pair<std::size_t, std::string>> tail;
    bool inHeader = true;
    bool inTrailer = false;
};

const char motionLetters[] = {'A', 'B', 'C', 'X', 'Y', 'Z', 'F'};

// A machine must never run a move or a speed the program did not have, so such a word refuses
// the whole program rather than being read as 0 or passing over its line.
void postNonFiniteWord(const std::wstring& path, std::size_t lineNumber, std::string_view line,
                       std::string_view word) {
    messageSink->println(L"Error : Line : " + std::to_wstring(lineNumber) + L" \"" +
                         CStaticMethod::multiByteToWide(std::string(line).c_str()) + L"\" in \"" +
                         path + L"\": the word \"" +
                         CStaticMethod::multiByteToWide(std::string(word).c_str()) +
                         L"\" is not a finite number; the program is refused.");
}

} // namespace

// The numeric start of the word after its letter, whatever follows it ignored; a word with no
// numeric start reads as 0. A number that a double holds only as 0 (an underflow) makes the
// word invalid; one beyond the range of a double, or "nan" and "inf", is no finite number.
CZeekoModelCreator::WordRead CZeekoModelCreator::readWord(std::string_view word, char letter,
                                                          double& out) {
    if (word.empty() || word[0] != letter) {
        return WordRead::invalid;
    }
    const std::optional<platform::DecimalResult> result = leadingFiniteDecimal(word.substr(1));
    if (!result) {
        return WordRead::notFinite;
    }
    out = result->value;
    return result->rangeError ? WordRead::invalid : WordRead::valid;
}

bool CZeekoModelCreator::parseIntWord(std::string_view word, char letter, std::int32_t& out) {
    if (word.empty() || word[0] != letter) {
        return false;
    }
    const platform::Long32Result result = platform::parseLong32(word.substr(1));
    out = result.value;
    return !result.rangeError;
}

bool CZeekoModelCreator::parseMotionLine(std::string_view line, double& a, double& b, double& c,
                                         double& x, double& y, double& z, double& f, double& s,
                                         std::string_view* nonFinite) {
    std::string_view words[8];
    const std::size_t count = splitWords(line, words);
    s = noSpeed;
    double* const outs[] = {&a, &b, &c, &x, &y, &z, &f};
    if (count < 7) {
        return false;
    }
    std::string_view refused;
    for (int i = 0; i < 7; ++i) {
        const WordRead read = readWord(words[i], motionLetters[i], *outs[i]);
        if (read == WordRead::invalid) {
            return false;
        }
        if (read == WordRead::notFinite && refused.empty()) {
            refused = words[i];
        }
    }
    double speed = noSpeed;
    const WordRead speedRead = count == 8 ? readWord(words[7], 'S', speed) : WordRead::invalid;
    if (speedRead == WordRead::notFinite && refused.empty()) {
        refused = words[7];
    }
    if (!refused.empty()) {
        if (nonFinite != nullptr) {
            *nonFinite = refused;
        }
        return false;
    }
    if (speedRead == WordRead::valid) {
        s = speed;
    }
    return true;
}

bool CZeekoModelCreator::parseSpindleLine(std::string_view line, double& speed,
                                          std::string_view* nonFinite) {
    std::string_view words[2];
    if (splitWords(line, words) < 2) {
        return false;
    }
    std::int32_t code = 0;
    if (!parseIntWord(words[0], 'M', code) || (code != 3 && code != 4)) {
        return false;
    }
    double value = 0.0;
    const WordRead read = readWord(words[1], 'S', value);
    if (read == WordRead::notFinite && nonFinite != nullptr) {
        *nonFinite = words[1];
    }
    if (read != WordRead::valid) {
        return false;
    }
    speed = code == 3 ? value : -value;
    return true;
}

bool CZeekoModelCreator::readCncProgram(const std::wstring& path) {
    platform::TextInput input;
    if (!input.open(path)) {
        messageSink->println(L"Error : could not open \"" + path + L"\"");
        return false;
    }
    ToolPath toolPath(*model, magnificationZ);
    ProgramLines lines(headerLines, trailerLines, leftOut);
    double spin = 0.0;
    std::string buffer;
    while (input.readLine(buffer)) {
        const std::string_view line = withoutLineEnd(buffer);
        if (line.find(trailerMarker) != std::string_view::npos) {
            lines.beginTrailer();
        }
        double words[7];
        double s = noSpeed;
        double speed = 0.0;
        std::string_view nonFinite;
        const bool motion = parseMotionLine(line, words[0], words[1], words[2], words[3], words[4],
                                            words[5], words[6], s, &nonFinite);
        const bool spindle =
            !motion && nonFinite.empty() && parseSpindleLine(line, speed, &nonFinite);
        if (!nonFinite.empty()) {
            postNonFiniteWord(path, input.linesRead(), line, nonFinite);
            return false;
        }
        if (motion) {
            if (s != noSpeed) {
                spin = s;
            }
            const unsigned id = toolPath.add(words, spin);
            if (lines.trailerBegun() && model->firstTrailerNode == 0) {
                model->firstTrailerNode = id;
            }
        } else if (spindle) {
            spin = speed;
            spindleSpeed = speed;
        }
        lines.keep(line, motion, input.linesRead());
    }
    lines.finish();
    std::vector<unsigned>& rods = *model->getFieldComponent()->elementIds;
    for (unsigned id = 1; id <= toolPath.rodCount(); ++id) {
        rods.push_back(id);
    }
    return true;
}
