#pragma once

#include "formats/results/CEnsightModelCreator.h"
#include "foundation/CStaticMethod.h"

#include <algorithm>
#include <string>

// The 80-byte text records of EnSight C-binary files, shared by the geometry and variable
// readers.
namespace ensight {

constexpr std::size_t word = 4;

// The text up to the first zero byte (all 80 bytes without one).
inline std::string recordText(const unsigned char* record) {
    const auto* text = reinterpret_cast<const char*>(record);
    return std::string(text, std::find(text, text + CEnsightModelCreator::recordSize, '\0'));
}

// A record's keyword for comparisons: trimmed and lower-cased.
inline std::string keyOf(const std::string& text) {
    return CStaticMethod::toLower(CStaticMethod::trim(text));
}

inline bool startsWith(const std::string& key, const char* prefix) {
    return key.rfind(prefix, 0) == 0;
}

// The records after which a part's blocks end.
inline bool endsPart(const std::string& key) {
    return startsWith(key, "part") || startsWith(key, "end time step");
}

// Reads the next record's text; false at the end of the file.
inline bool readRecord(CBinaryFileReader& reader, std::string& text) {
    unsigned char record[CEnsightModelCreator::recordSize];
    if (!reader.readBytes(record, sizeof(record))) {
        text.clear();
        return false;
    }
    text = recordText(record);
    return true;
}

// After the records of a file have ended: true when the bytes left hold something other than
// blanks and zeros, so that a record was begun and cut, rather than a line end that some tools
// add after the last record. Fewer bytes than a record are read; more are taken for a cut.
inline bool endsInsideRecord(CBinaryFileReader& reader) {
    if (reader.remaining() >= CEnsightModelCreator::recordSize)
        return true;
    std::string rest(static_cast<std::size_t>(reader.remaining()), '\0');
    if (!reader.readBytes(rest.data(), rest.size()))
        return false;
    return rest.find_first_not_of(std::string(" \t\r\n\0", 5)) != std::string::npos;
}

} // namespace ensight
