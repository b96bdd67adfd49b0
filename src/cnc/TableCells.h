#pragma once

#include "foundation/CTable.h"
#include "platform/NumberParse.h"

#include <cstdint>
#include <string>

// Cells of the project's tables. A cell that a row does not have reads as empty, so it can
// never take the text of the cell read before it.
namespace table_cells {

inline std::string text(const CStringTable& table, std::int32_t row, std::int32_t column) {
    std::string cell;
    table.getCell(row, column, cell);
    return cell;
}

// The cell's leading number, 0 when it has none.
inline double number(const CStringTable& table, std::int32_t row, std::int32_t column) {
    return platform::parseDecimal(text(table, row, column)).value;
}

} // namespace table_cells
