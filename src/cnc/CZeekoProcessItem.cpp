/*
 * Reads one rule item of a project and its priority table. The constructor gives the four sides
 * their tags and outward normals from a fixed table, and presets every priority entry to left.
 * read looks for the item's section from the top of the project. It then reads the priority table,
 * each side, and the limits, the limits only when some side was read. Errors are posted to
 * messageSink and stop the read; the item becomes active only when every step succeeds.
 */
#include "cnc/CZeekoProcessItem.h"

#include "foundation/CPostMessage.h"
#include "foundation/CSectionReader.h"
#include "foundation/CStaticMethod.h"
#include "foundation/CStringList.h"

#include <algorithm>

namespace {

// The tags and outward unit normal of one side; the table is indexed by side code, so its rows
// must stay in left, bottom, right, top order.
struct SideSetup {
    const char* begin;
    const char* end;
    Tuple3<double> direction;
};

const SideSetup sideSetups[CZeekoProcessItem::sideCount] = {
    {"<left>", "</left>", {-1.0, 0.0, 0.0}},
    {"<bottom>", "</bottom>", {0.0, -1.0, 0.0}},
    {"<right>", "</right>", {1.0, 0.0, 0.0}},
    {"<top>", "</top>", {0.0, 1.0, 0.0}},
};

// A plain substring test, so any text containing the word matches it.
bool holds(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

} // namespace

ZeekoSide parseSideWord(const std::string& text) {
    if (holds(text, "left") || text == "l") {
        return leftSide;
    }
    if (holds(text, "right") || text == "r") {
        return rightSide;
    }
    if (holds(text, "top") || text == "t") {
        return topSide;
    }
    if (holds(text, "bottom") || text == "b") {
        return bottomSide;
    }
    return noSide;
}

CZeekoProcessItem::CZeekoProcessItem(const std::string& begin, const std::string& end)
    : beginTag(begin), endTag(end) {
    for (int i = 0; i < sideCount; ++i) {
        sides[i].setup(sideSetups[i].begin, sideSetups[i].end, sideSetups[i].direction);
    }
    // Every entry starts as left, so an item without a <priority_side> section still has a valid
    // side for each division.
    std::fill(std::begin(prioritySide), std::end(prioritySide), leftSide);
}

std::wstring CZeekoProcessItem::wideTag() const {
    return CStaticMethod::multiByteToWide(beginTag.c_str());
}

bool CZeekoProcessItem::read(CSectionReader& reader) {
    CStringList lines("=");
    // Rewound so that each item searches the whole project whatever an earlier item's read left
    // behind; an absent section returns true with active still false.
    reader.position = 0;
    if (!reader.read(beginTag, endTag, &lines)) {
        return true;
    }
    if (!readPrioritySide(lines)) {
        return false;
    }
    bool anySide = false;
    for (CZeekoProcessSide& side : sides) {
        // The side is read before the or, so every side is read even after one has returned true.
        anySide = side.read(lines) || anySide;
    }
    // An item with no enabled side needs no limits and becomes active with both limits at zero.
    if (anySide && !readLimits(lines)) {
        return false;
    }
    active = true;
    return true;
}

void CZeekoProcessItem::postMissing(const char* key) const {
    messageSink->println(L"Error : could not read " + wideTag() +
                         CStaticMethod::multiByteToWide(key) + L".");
}

bool CZeekoProcessItem::readLimits(CStringList& itemLines) {
    if (!itemLines.getDouble("limit_upper", limitUpper)) {
        postMissing("limit_upper");
        return false;
    }
    if (!itemLines.getDouble("limit_lower", limitLower)) {
        postMissing("limit_lower");
        return false;
    }
    // Equal limits pass; only a lower limit above the upper one fails.
    if (limitLower > limitUpper) {
        messageSink->println(L"Error : limit_upper must be bigger then limit_lower in " +
                             wideTag());
        return false;
    }
    std::string value;
    if (!itemLines.getValue("enabled_limit_error", value)) {
        postMissing("enabled_limit_error");
        return false;
    }
    // Any value containing "true" enables the limit error; every other value disables it.
    enabledLimitError = holds(value, "true");
    return true;
}

bool CZeekoProcessItem::readPrioritySide(CStringList& itemLines) {
    // Reset here as well, so a repeated read leaves no entries from the one before.
    std::fill(std::begin(prioritySide), std::end(prioritySide), leftSide);
    CStringList lines("=");
    CSectionReader reader(&itemLines);
    if (!reader.read("<priority_side>", "</priority_side>", &lines)) {
        return true;
    }
    std::string value;
    ZeekoSide side = noSide;
    if (lines.getValue("default", value)) {
        side = parseSideWord(value);
    }
    // A missing or unrecognized default is only a warning: the table falls back to left and
    // reading goes on.
    if (side == noSide) {
        messageSink->println(L"Warnning : could not read a default value in " + wideTag() +
                             L"-<priority_side>. The default priority side are set left.");
        side = leftSide;
    }
    std::fill(std::begin(prioritySide), std::end(prioritySide), side);
    // Line numbers in messages count from 1; the default line passes through here too and is
    // skipped inside.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!readPriorityLine(lines[i], static_cast<int>(i) + 1)) {
            return false;
        }
    }
    return true;
}

// "name(n) = side" sets entry n as written. A number outside the table, one that overflows,
// or a word that names no side changes nothing.
bool CZeekoProcessItem::readPriorityLine(const std::string& line, int lineNumber) {
    std::string key;
    std::string value;
    CStaticMethod::split(line, "=", key, value);
    const ZeekoSide side = parseSideWord(CStaticMethod::trim(value));
    if (holds(key, "default")) {
        return true;
    }
    std::string numberText;
    // A key without parentheses, such as "lead = right", fails the whole priority table.
    if (!CStaticMethod::between(key, "(", ")", numberText)) {
        messageSink->println(L"Error : could not read a priority side in " + wideTag() +
                             L"-<priority_side>. line:" + CStaticMethod::intToWString(lineNumber));
        return false;
    }
    std::int32_t number = 0;
    // For example, "lead(3) = right" sets entry 3, while "lead(100)" or "lead(-1)" is ignored
    // without a message.
    if (CStaticMethod::strToLong(numberText, number) && side != noSide && number >= 0 &&
        number < priorityCount) {
        prioritySide[number] = side;
    }
    return true;
}
