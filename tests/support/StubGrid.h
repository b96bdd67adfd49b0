#pragma once

#include <cstddef>
#include <vector>

// The grid interface that block readers fill: sized by create(rows, cols, fill), written
// through row-major rowPointers. It counts its creates, so a test can see whether a refused
// block made any storage.
struct StubGrid {
    unsigned rows = 0;
    unsigned cols = 0;
    std::vector<double> cells;
    std::vector<double*> rowTable;
    double** rowPointers = nullptr;
    int creates = 0;

    bool create(unsigned rowCount, unsigned colCount, double fill) {
        ++creates;
        rows = rowCount;
        cols = colCount;
        cells.assign(static_cast<std::size_t>(rows) * cols, fill);
        rowTable.resize(cols == 0 ? 0 : rows);
        for (std::size_t r = 0; r < rowTable.size(); ++r)
            rowTable[r] = cells.data() + r * cols;
        rowPointers = rowTable.empty() ? nullptr : rowTable.data();
        return rowPointers != nullptr;
    }
};
