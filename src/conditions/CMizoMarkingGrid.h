#pragma once

#include <cstdint>
#include <vector>

// The integer grid a groove worker marks: columns x rows divisions of a plate of width x
// height, holding a mark at every division corner (rows 0 to `rows`, columns 0 to `columns`).
// The limits bound the worker's sweeps; they start equal to the counts.
struct CMizoMarkingGrid {
    CMizoMarkingGrid(double plateWidth, double plateHeight, std::uint32_t columnCount,
                     std::uint32_t rowCount)
        : width(plateWidth), height(plateHeight), columns(columnCount), rows(rowCount),
          columnLimit(columnCount), rowLimit(rowCount),
          marks((static_cast<std::size_t>(rowCount) + 1) *
                (static_cast<std::size_t>(columnCount) + 1)) {}

    std::int32_t& mark(std::uint32_t row, std::uint32_t column) {
        return marks[static_cast<std::size_t>(row) * (columns + std::size_t{1}) + column];
    }

    double width;
    double height;
    std::uint32_t columns;
    std::uint32_t rows;
    std::uint32_t columnLimit;
    std::uint32_t rowLimit;
    std::vector<std::int32_t> marks;
};
