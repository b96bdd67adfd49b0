#pragma once

#include "numerics/CSquarePlate.h"

#include <string>

// Reads a measured surface grid into a plate: its values, its width and height, and a name.
// The extension chooses the reading (compared exactly, letter case included):
//   "pout"  the first block of a pout result file (name, width and height from its header);
//   "dat"   a little-endian binary grid: 16 header bytes, int32 columns, int32 rows, one
//           double per column (not used), then columns x rows float32 values row by row;
//   "csv"   a plate CSV file, then a keyword-announced grid, then a table with a name line;
//   other   a plain CSV table of numbers, which also ends every road above that fails.
// A failed reading leaves the plate as it was. The tool keeps no state between calls.
class CAutomationTool {
public:
    virtual ~CAutomationTool() = default;

    bool loadGrid(const std::wstring& path, const std::wstring& keyword,
                  CSquarePlate<double>* plate, std::wstring& name) const;
    bool readDatGrid(const std::wstring& path, CSquarePlate<double>* plate) const;
    // A grid stored column by column after the line that holds keyword: one line skipped, four
    // section lines whose fourth fields sum to the columns and whose fifth give the rows, then
    // one line per column. Missing cells of a short line get the missing-value marker.
    bool readKeywordCsv(const std::wstring& path, const std::wstring& keyword,
                        CSquarePlate<double>* plate, bool reportMissing) const;
    // A table whose first line names it in its second cell (a number there refuses the file),
    // a second line skipped, then one row per line; empty cells are dropped.
    bool readCsvTable(const std::wstring& path, CSquarePlate<double>* plate,
                      std::wstring& name) const;
};
