#pragma once

#include "support/LittleEndianBytes.h"

#include <cstdint>
#include <string>
#include <vector>

// Records of a bout result file: a header block (its length first) of the name and unit in
// UTF-16, the counts, kinds and grid fields, then the values as little-endian doubles.
namespace bout_test {

struct Record {
    std::u16string name;
    std::u16string unit = u"mm";
    std::vector<double> values;
    std::int32_t vector = 0;
    std::int32_t component = 0;
    std::int32_t grid = 0;
    std::int32_t nodesY = 0;
    std::int32_t nodesX = 0;
    double extentY = 0.0;
    double extentX = 0.0;
    std::int32_t location = 2;
    std::uint32_t headerLength = 244;
    std::uint32_t count = UINT32_MAX; // the number of values unless set
};

inline LittleEndianBytes& utf16(LittleEndianBytes& bytes, const std::u16string& text, int units) {
    for (int i = 0; i < units; ++i)
        bytes.word(i < static_cast<int>(text.size()) ? text[i] : 0, 2);
    return bytes;
}

inline std::string recordBytes(const Record& r) {
    LittleEndianBytes block;
    block.int32(0).int32(-1);
    utf16(block, r.name, 62);
    utf16(block, r.unit, 32);
    block.int32(static_cast<std::int32_t>(r.count != UINT32_MAX ? r.count : r.values.size()))
        .int32(0)
        .int32(r.location)
        .int32(r.vector)
        .int32(r.component)
        .int32(r.grid)
        .int32(r.nodesY)
        .int32(r.nodesX)
        .float64(r.extentY)
        .float64(r.extentX);
    std::string header = block.bytes();
    header.resize(r.headerLength, '\x55');
    LittleEndianBytes record;
    record.int32(static_cast<std::int32_t>(r.headerLength));
    std::string bytes = record.bytes() + header;
    for (double v : r.values)
        bytes += LittleEndianBytes().float64(v).bytes();
    return bytes;
}

} // namespace bout_test
