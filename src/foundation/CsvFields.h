#pragma once

#include "foundation/MissingValue.h"
#include "platform/NumberParse.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The field rules of the comma-separated grid files. A line is cut at commas and line feeds
// the way strtok cuts it: leading separators are skipped and a run of separators counts as
// one, so an empty field vanishes and the fields after it move one place to the left.
template <class Visit> void forEachCsvField(std::string_view line, Visit visit) {
    constexpr std::string_view separators = ",\n";
    std::size_t begin = line.find_first_not_of(separators);
    while (begin != std::string_view::npos) {
        const std::size_t end = line.find_first_of(separators, begin);
        visit(line.substr(begin, end == std::string_view::npos ? end : end - begin));
        if (end == std::string_view::npos)
            return;
        begin = line.find_first_not_of(separators, end);
    }
}

// A cell of a value row: the number when the field is one number as a whole (leading white
// space allowed, trailing not), else the missing-value marker.
inline double csvCellValue(std::string_view field) {
    const platform::DecimalResult result = platform::parseDecimal(field);
    return result.length != 0 && result.length == field.size() ? result.value : missingValue;
}

// Counts read from a text grid file announce rows x cols cells, each of which takes at least
// one byte of the file: larger counts cannot be honest, and are refused before anything is
// allocated from them.
inline bool gridCountsFitFile(std::int64_t rows, std::int64_t cols, std::uint64_t fileBytes) {
    if (rows < 1 || cols < 1 || rows > UINT32_MAX || cols > UINT32_MAX)
        return false;
    return static_cast<std::uint64_t>(rows) * static_cast<std::uint64_t>(cols) <= fileBytes;
}

// A grid made from rows of unequal length holds rows x longest cells: a few long lines among
// many short ones could ask for far more cells than the file has bytes. Small grids always
// pass; beyond them the grid may not have more cells than the file has bytes.
inline bool raggedGridFitsFile(std::uint64_t rows, std::uint64_t longest, std::uint64_t fileBytes) {
    constexpr std::uint64_t alwaysAllowed = std::uint64_t{1} << 20;
    if (rows > UINT32_MAX || longest > UINT32_MAX)
        return false;
    const std::uint64_t cells = rows * longest;
    return cells <= alwaysAllowed || cells <= fileBytes;
}
