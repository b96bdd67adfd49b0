#pragma once

#include "foundation/MissingValue.h"
#include "platform/NumberParse.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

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

// Rows of unequal length gathered for a grid of rows x longest cells; a line without a value
// adds no row.
class CsvRowTable {
public:
    void add(std::vector<double>&& row) {
        if (row.empty())
            return;
        longest_ = std::max(longest_, row.size());
        rows.push_back(std::move(row));
    }
    // At least one row, and no more cells than a file of fileBytes bytes can describe.
    bool makesGrid(std::uint64_t fileBytes) const {
        return !rows.empty() && raggedGridFitsFile(rows.size(), longest_, fileBytes);
    }

    std::vector<std::vector<double>> rows;

private:
    std::size_t longest_ = 0;
};
