/*
 * Loads a numeric grid into a CSquarePlate from a POUT block, a binary DAT grid or one of several
 * CSV layouts. loadGrid picks the reader by extension. For CSV it tries a plain plate CSV, a
 * keyword section and a titled table in turn. A CSV that none of these reads, any other extension,
 * and a POUT file that does not open all fall back to readCsvGrid. The text readers share
 * readWideLine, splitCells and the number helpers, which keep only the leading number of a cell.
 * Each successful path also sets the plate's width, height and a name.
 */
#include "formats/results/CAutomationTool.h"

#include "formats/results/CPoutFileReader.h"
#include "foundation/CBinaryFileReader.h"
#include "foundation/CsvFields.h"
#include "foundation/NumberField.h"
#include "foundation/StringHelper.h"
#include "platform/Console.h"
#include "platform/File.h"
#include "platform/NumberParse.h"
#include "platform/TextCodec.h"
#include "platform/TextInput.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr std::int32_t sectionLines = 4;

// One line of a text grid as wide text without its line feed.
bool readWideLine(platform::TextInput& input, std::wstring& line, std::uint64_t& bytes) {
    std::string narrow;
    if (!input.readLine(narrow))
        return false;
    // Counts the bytes as read, line feed included; a CR before the line feed stays in the text.
    bytes += narrow.size();
    if (!narrow.empty() && narrow.back() == '\n')
        narrow.pop_back();
    line = platform::decodeNarrow(narrow);
    return true;
}

// Cells between commas; two adjacent commas enclose an empty cell.
std::vector<std::wstring> splitCells(const std::wstring& line) {
    std::vector<std::wstring> cells;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t comma = line.find(L',', begin);
        // "a,,b," gives "a", "", "b" and ""; an empty line gives one empty cell.
        cells.push_back(line.substr(begin, comma == std::wstring::npos ? comma : comma - begin));
        if (comma == std::wstring::npos)
            return cells;
        begin = comma + 1;
    }
}

// Numbers are plain ASCII: any other character ends one as a letter would.
std::string numberText(const std::wstring& cell) {
    std::string text;
    for (const wchar_t c : cell)
        text += c > 0 && c < 0x80 ? static_cast<char>(c) : '\x7f';
    return text;
}

// The leading integer of a cell, 0 when it starts with none.
std::int32_t leadingInteger(const std::wstring& cell) {
    return platform::parseLong32(numberText(cell)).value;
}

// The leading decimal number of a cell, 0 when it starts with none.
double leadingDecimal(const std::wstring& cell) {
    return platform::parseDecimal(numberText(cell)).value;
}

void printConsole(const std::wstring& text) {
    platform::writeConsole(platform::toUtf8(text));
}

// The grid counts of the four section lines: the columns are the sum of their fourth
// fields, the rows the first line's fifth field or a later, smaller non-zero one.
bool readSectionCounts(platform::TextInput& input, std::int64_t& columns, std::int64_t& rows,
                       std::uint64_t& bytes) {
    columns = 0;
    std::wstring line;
    for (std::int32_t i = 0; i < sectionLines; ++i) {
        if (!readWideLine(input, line, bytes))
            return false;
        const std::vector<std::wstring> cells = splitCells(line);
        const std::int32_t sectionColumns = cells.size() > 3 ? leadingInteger(cells[3]) : 0;
        const std::int32_t sectionRows = cells.size() > 4 ? leadingInteger(cells[4]) : 0;
        if (sectionColumns < 0 || sectionRows < 0)
            return false;
        columns += sectionColumns;
        // Fifth fields 10, 0, 8 and 12 give rows 10, 10, 8 and 8. When the first line's value is
        // 0, rows stays 0, since no later value is smaller. A missing field counts as 0.
        if (i == 0 || (sectionRows != 0 && sectionRows < rows))
            rows = sectionRows;
    }
    return true;
}

// Column j of the grid from one data line; cells past the line's end are missing.
void fillColumn(CSquarePlate<double>& plate, std::uint32_t j, const std::wstring& line) {
    const std::vector<std::wstring> cells = splitCells(line);
    for (std::uint32_t r = 0; r < plate.rows; ++r)
        plate.rowPointers[r][j] = r < cells.size() ? leadingDecimal(cells[r]) : missingValue;
}

} // namespace

bool CAutomationTool::loadGrid(const std::wstring& path, const std::wstring& keyword,
                               CSquarePlate<double>* plate, std::wstring& name) const {
    if (plate == nullptr)
        return false;
    const std::wstring extension = staticMethod.getFileExt(path);
    CPoutFileReader pout;
    // A POUT file that fails to open falls through to readCsvGrid below; one that opens but whose
    // block fails is refused outright.
    if (extension == L"pout" && pout.open(path)) {
        CPoutHeader header;
        if (!pout.readBlock(header, plate))
            return false;
        plate->width = header.width;
        plate->height = header.height;
        name = header.name;
        return true;
    }
    if (extension == L"dat") {
        name = staticMethod.getFileTitle(path);
        return readDatGrid(path, plate);
    }
    if (extension == L"csv") {
        // Tried in order, each given the path. The keyword reader is told not to report a missing
        // keyword, because the table reader still follows.
        if (plate->loadPlateCsv(path)) {
            name = staticMethod.getFileTitle(path);
            return true;
        }
        if (readKeywordCsv(path, keyword, plate, false)) {
            name = keyword;
            return true;
        }
        if (readCsvTable(path, plate, name))
            return true;
    }
    const bool read = CStaticMethod::readCsvGrid(path, *plate);
    name = keyword;
    if (read) {
        // Unlike the other readers, a single row or column still gives 1.0 here, not 0.
        plate->width = plate->cols > 1 ? plate->cols - 1.0 : 1.0;
        plate->height = plate->rows > 1 ? plate->rows - 1.0 : 1.0;
    }
    return read;
}

bool CAutomationTool::readDatGrid(const std::wstring& path, CSquarePlate<double>* plate) const {
    CBinaryFileReader reader(ByteOrder::Little);
    std::int32_t columns = 0, rows = 0;
    // Little-endian: 16 bytes are skipped, then the column and row counts are read as 32-bit
    // integers; either count below 1 refuses the file.
    if (plate == nullptr || !reader.open(path) || !reader.skip(16) || !reader.readInt32(columns) ||
        !reader.readInt32(rows) || columns < 1 || rows < 1)
        return false;
    // The whole grid must be in the file before anything is sized from its counts.
    const std::uint64_t cells =
        static_cast<std::uint64_t>(columns) * static_cast<std::uint64_t>(rows);
    // One row of columns doubles is skipped, then the file must still hold columns * rows floats;
    // 4 columns by 3 rows need 48 more bytes.
    if (!reader.skip(static_cast<std::uint64_t>(columns) * sizeof(double)) ||
        !reader.holds(cells, sizeof(float)))
        return false;
    std::vector<float> values(cells);
    if (!reader.readFloat32s(values.data(), values.size()) ||
        !plate->create(static_cast<std::uint32_t>(rows), static_cast<std::uint32_t>(columns), 0.0))
        return false;
    // The floats, widened to double, are copied in file order starting at the first row.
    std::copy(values.begin(), values.end(), plate->rowPointers[0]);
    // A single column or row gives a width or height of 0.
    plate->width = static_cast<double>(columns - 1);
    plate->height = static_cast<double>(rows - 1);
    return true;
}

bool CAutomationTool::readKeywordCsv(const std::wstring& path, const std::wstring& keyword,
                                     CSquarePlate<double>* plate, bool reportMissing) const {
    if (keyword.empty() || plate == nullptr)
        return false;
    platform::TextInput input;
    std::uint64_t fileBytes = 0;
    if (!input.open(path) || !platform::fileSize(path, fileBytes)) {
        printConsole(L"Error : could not read the file \"" + path + L"\"\n");
        return false;
    }
    std::uint64_t bytes = 0;
    std::wstring line;
    bool found = false;
    // The keyword is matched case-sensitively anywhere in a line, and the first such line is used.
    while (!found && readWideLine(input, line, bytes))
        found = line.find(keyword) != std::wstring::npos;
    if (!found) {
        if (reportMissing)
            printConsole(L"Error : could not find the keyword\"" + keyword + L"\"\n");
        return false;
    }
    std::int64_t columns = 0, rows = 0;
    // The line after the keyword line is read over, and the next four give the counts, which are
    // checked against the file size.
    if (!readWideLine(input, line, bytes) || !readSectionCounts(input, columns, rows, bytes) ||
        !gridCountsFitFile(rows, columns, fileBytes))
        return false;
    if (!plate->create(static_cast<std::uint32_t>(rows), static_cast<std::uint32_t>(columns), 0.0))
        return false;
    // Reading stops at the column count, at the end of the file or at a blank line; columns not
    // reached keep 0.0.
    for (std::uint32_t j = 0; j < plate->cols && readWideLine(input, line, bytes); ++j) {
        if (staticMethod.trim(line).empty())
            break;
        fillColumn(*plate, j, line);
    }
    plate->width = static_cast<double>(columns - 1);
    plate->height = static_cast<double>(rows - 1);
    return true;
}

bool CAutomationTool::readCsvTable(const std::wstring& path, CSquarePlate<double>* plate,
                                   std::wstring& name) const {
    platform::TextInput input;
    if (plate == nullptr || !input.open(path)) {
        printConsole(L"\nError : could not read the file.\n");
        return false;
    }
    std::uint64_t bytes = 0;
    std::wstring line;
    if (!readWideLine(input, line, bytes))
        return false;
    const std::size_t comma = line.find(L',');
    if (comma == std::wstring::npos)
        return false;
    const std::size_t end = line.find(L',', comma + 1);
    // The title is the second cell of the first line, so "x,Pressure,3" gives "Pressure"; it is
    // kept untrimmed as the name.
    const std::wstring title =
        line.substr(comma + 1, end == std::wstring::npos ? end : end - comma - 1);
    double number = 0.0;
    const std::wstring trimmedTitle = staticMethod.trim(title);
    // A blank title, or one for which parseDoubleField returns true, refuses the file.
    if (trimmedTitle.empty() || parseDoubleField(numberText(trimmedTitle), number))
        return false;
    // The second line is read over without a check.
    readWideLine(input, line, bytes);
    CsvRowTable table;
    while (readWideLine(input, line, bytes)) {
        std::vector<double> row;
        for (const std::wstring& cell : splitCells(line)) {
            // Empty cells are dropped, so the values after one shift left: "1,,3" gives the row 1,
            // 3.
            if (!cell.empty())
                row.push_back(leadingDecimal(cell));
        }
        table.add(std::move(row));
    }
    // A table without data, or one far larger than its file, is not a grid.
    if (!table.makesGrid(bytes))
        return false;
    CSquareArray<double>::assignRows(plate, table.rows);
    name = title;
    plate->width = static_cast<double>(plate->cols - 1);
    plate->height = static_cast<double>(plate->rows - 1);
    return true;
}
