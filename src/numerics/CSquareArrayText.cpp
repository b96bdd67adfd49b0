/*
 * Reads CSV text into the grid: readValueRows fills the current rows from successive lines,
 * readCsv refills at the present size, loadCsv first sizes the grid from a header line, and
 * assignRows copies rows already held in memory.
 */
#include "numerics/CSquareArray.h"

#include "foundation/CsvFields.h"
#include "foundation/NumberField.h"
#include "foundation/StringHelper.h"
#include "platform/File.h"
#include "platform/TextInput.h"

#include <algorithm>
#include <string_view>

// Reads at most rows lines; rows past the end of the input keep their contents, 0 after create,
// and fields past the last column are dropped.
template <class T> void CSquareArray<T>::readValueRows(platform::TextInput& input) {
    std::string line;
    for (std::uint32_t i = 0; i < rows && input.readLine(line); ++i) {
        T* row = rowPointers[i];
        std::uint32_t j = 0;
        forEachCsvField(line, [&](std::string_view field) {
            if (j < cols)
                row[j++] = static_cast<T>(csvCellValue(field));
        });
        // Cells the line had no field for get the missing-value marker: with 4 columns the line
        // "1,2" gives (1, 2, marker, marker).
        std::fill(row + j, row + cols, static_cast<T>(missingValue));
    }
}

template <class T> bool CSquareArray<T>::readCsv(platform::TextInput& input) {
    // Re-creates at the current counts so every cell starts at 0; a grid with a zero count reads
    // nothing, since the row loop never runs.
    create(rows, cols);
    readValueRows(input);
    return true;
}

template <class T> bool CSquareArray<T>::loadCsv(const std::wstring& path) {
    platform::TextInput input;
    std::uint64_t fileBytes = 0;
    std::string line;
    // The file size is fetched so that the header's counts can be checked against what the file
    // could hold.
    if (!input.open(path) || !platform::fileSize(path, fileBytes) || !input.readLine(line))
        return false;
    std::vector<std::string_view> fields;
    forEachCsvField(line, [&fields](std::string_view field) { fields.push_back(field); });
    std::int32_t colCount = 0, rowCount = 0;
    // The first field is the column count and the second the row count; further fields are
    // ignored.
    if (fields.size() < 2 || !parseLongField(staticMethod.trim(std::string(fields[0])), colCount) ||
        !parseLongField(staticMethod.trim(std::string(fields[1])), rowCount))
        return false;
    // The counts are checked before create, so a header claiming a huge grid is refused without
    // any allocation.
    if (!gridCountsFitFile(rowCount, colCount, fileBytes) ||
        !create(static_cast<std::uint32_t>(rowCount), static_cast<std::uint32_t>(colCount), 0))
        return false;
    readValueRows(input);
    return true;
}

template <class T>
void CSquareArray<T>::assignRows(CSquareArray<T>* grid, const std::vector<std::vector<T>>& rows) {
    if (rows.empty())
        return;
    std::size_t longest = 0;
    for (const std::vector<T>& row : rows)
        longest = std::max(longest, row.size());
    // When every row is empty, create returns false and nothing is copied.
    if (!grid->create(static_cast<std::uint32_t>(rows.size()), static_cast<std::uint32_t>(longest),
                      0))
        return;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        T* cells = grid->rowPointers[i];
        std::copy(rows[i].begin(), rows[i].end(), cells);
        // Rows {1, 2, 3} and {4} give a 2 x 3 grid whose second row is (4, marker, marker).
        std::fill(cells + rows[i].size(), cells + longest, static_cast<T>(missingValue));
    }
}

template bool CSquareArray<float>::readCsv(platform::TextInput&);
template bool CSquareArray<double>::readCsv(platform::TextInput&);
template bool CSquareArray<float>::loadCsv(const std::wstring&);
template bool CSquareArray<double>::loadCsv(const std::wstring&);
template void CSquareArray<float>::readValueRows(platform::TextInput&);
template void CSquareArray<double>::readValueRows(platform::TextInput&);
template void CSquareArray<float>::assignRows(CSquareArray<float>*,
                                              const std::vector<std::vector<float>>&);
template void CSquareArray<double>::assignRows(CSquareArray<double>*,
                                               const std::vector<std::vector<double>>&);
