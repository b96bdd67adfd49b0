#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A named table of rows x columns cells, filled by CTableReader. Cells are addressed from 0
// and range-checked; a cell never set reads as an empty value. Only the cells that were set
// take memory, so a column count read from a file cannot make the table allocate beyond
// what the file holds.
template <typename T> class CTable {
public:
    CTable() = default;
    virtual ~CTable() = default;
    CTable(const CTable&) = delete;
    CTable& operator=(const CTable&) = delete;

    // Sizes the table anew with every cell empty; a negative count changes nothing.
    void create(std::int32_t rowCount, std::int32_t columnCount) {
        if (rowCount < 0 || columnCount < 0)
            return;
        rows = rowCount;
        columns = columnCount;
        cells.assign(static_cast<std::size_t>(rowCount), std::vector<T>());
    }

    void setName(std::wstring text) { name = std::move(text); }
    std::wstring getName() const { return name; }

    bool setCell(std::int32_t row, std::int32_t column, const T& value) {
        if (!inRange(row, column))
            return false;
        std::vector<T>& cellsOfRow = cells[static_cast<std::size_t>(row)];
        if (cellsOfRow.size() <= static_cast<std::size_t>(column))
            cellsOfRow.resize(static_cast<std::size_t>(column) + 1);
        cellsOfRow[static_cast<std::size_t>(column)] = value;
        return true;
    }

    // False, with out unchanged, when the row or column lies outside the table.
    bool getCell(std::int32_t row, std::int32_t column, T& out) const {
        if (!inRange(row, column))
            return false;
        const std::vector<T>& cellsOfRow = cells[static_cast<std::size_t>(row)];
        out = static_cast<std::size_t>(column) < cellsOfRow.size()
                  ? cellsOfRow[static_cast<std::size_t>(column)]
                  : T();
        return true;
    }

    std::int32_t getRowCount() const { return rows; }

    void clear() {
        cells.clear();
        rows = 0;
        columns = 0;
    }

private:
    bool inRange(std::int32_t row, std::int32_t column) const {
        return row >= 0 && row < rows && column >= 0 && column < columns;
    }

    std::wstring name;
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    std::vector<std::vector<T>> cells;
};

using CStringTable = CTable<std::string>;
