#pragma once

#include "cnc/CZeekoProcessSide.h"

#include <cstdint>
#include <string>

class CSectionReader;
class CStringList;

// Side codes: the index of a side in an item.
enum ZeekoSide : std::int32_t {
    noSide = -1,
    leftSide = 0,
    bottomSide = 1,
    rightSide = 2,
    topSide = 3,
};

// "left"/"l", "right"/"r", "top"/"t", "bottom"/"b" in this order of tests, by substring and
// letter case counting: "topleft" is left, "Left" is no side.
ZeekoSide parseSideWord(const std::string& text);

// The rules of one changed quantity (<lift>, <feed>, <A_angle>, <spindle>): four side bands,
// the limits a changed value must keep, and which side drives each division where bands meet.
//
//   <lift>
//   limit_upper = 1.0        required once a side is read, as are limit_lower and
//   limit_lower = -1.0       enabled_limit_error
//   enabled_limit_error = true
//   <priority_side>
//   default = left
//   lead(3) = right          entry 3 of the 100-entry table
//   </priority_side>
//   <left> ... </left>       and <bottom>, <right>, <top>
//   </lift>
class CZeekoProcessItem {
public:
    static constexpr int sideCount = 4;
    static constexpr int priorityCount = 100;

    CZeekoProcessItem(const std::string& begin, const std::string& end);
    CZeekoProcessItem(const CZeekoProcessItem&) = delete;
    CZeekoProcessItem& operator=(const CZeekoProcessItem&) = delete;

    // Searches the item's section from the top of the project; an absent section is no error.
    bool read(CSectionReader& reader);
    bool readPrioritySide(CStringList& itemLines);

    CZeekoProcessSide sides[sideCount];
    std::string beginTag;
    std::string endTag;
    double limitUpper = 0.0;
    double limitLower = 0.0;
    bool enabledLimitError = false;
    bool active = false;
    std::int32_t prioritySide[priorityCount];

private:
    bool readLimits(CStringList& itemLines);
    bool readPriorityLine(const std::string& line, int lineNumber);
    void postMissing(const char* key) const;
    std::wstring wideTag() const;
};
