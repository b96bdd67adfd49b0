/*
 * Writes a CSquarePlate<double> as comma-separated text and reads it back. The text has two header
 * lines, width and height in fixed notation and then the column and row counts, followed by one
 * line of values per row; every line ends in CR LF. save opens the path and hands the stream to
 * write, which writes the header by default. loadPlateCsv parses both header lines and checks the
 * counts against the file size. It then sizes the plate with create before the value rows are
 * read.
 */
#include "numerics/CSquarePlate.h"

#include "foundation/CsvFields.h"
#include "foundation/NumberField.h"
#include "foundation/PrintfNumber.h"
#include "foundation/StringHelper.h"
#include "platform/File.h"
#include "platform/TextInput.h"

#include <string_view>
#include <vector>

namespace {

// The fields of a header line, trimmed; a field of blanks is empty.
std::vector<std::string> headerFields(const std::string& line) {
    std::vector<std::string> fields;
    forEachCsvField(line, [&fields](std::string_view field) {
        // Each field is copied into a std::string before trimming, because forEachCsvField hands
        // out views into the line.
        fields.push_back(staticMethod.trim(std::string(field)));
    });
    return fields;
}

// A field of blanks counts as 0, as the C library's conversion of an empty text gives.
bool headerReal(const std::string& field, double& value) {
    value = 0.0;
    return field.empty() || parseDoubleField(field, value);
}

bool headerInteger(const std::string& field, std::int32_t& value) {
    value = 0;
    return field.empty() || parseLongField(field, value);
}

bool writeBytes(std::FILE* file, const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

} // namespace

bool CSquarePlate<double>::write(std::FILE* file, bool header) const {
    if (file == nullptr)
        return false;
    bool written = true;
    if (header) {
        // With header false only the value rows are written, so the output no longer has the shape
        // loadPlateCsv expects.
        written =
            writeBytes(file, printfFixed(width, 13) + ", " + printfFixed(height, 13) + "\r\n" +
                                 std::to_string(cols) + ", " + std::to_string(rows) + "\r\n");
    }
    std::string line;
    // The loop stops at the first failed write, and that failure is what write returns.
    for (std::uint32_t i = 0; written && i < rows; ++i) {
        line.clear();
        for (std::uint32_t j = 0; j < cols; ++j) {
            line += printfGeneral(rowPointers[i][j], 8);
            // A comma follows each value but the last, which ends the line; for cols 3 a row reads
            // "a, b, c\r\n".
            line += j + 1 < cols ? ", " : "\r\n";
        }
        written = writeBytes(file, line);
    }
    return written;
}

bool CSquarePlate<double>::write(std::FILE* file) const {
    return write(file, true);
}

bool CSquarePlate<double>::save(const std::wstring& path) const {
    platform::UniqueFile file = platform::openFile(path, "wb");
    if (!file)
        return false;
    const bool written = write(file.get());
    // The file is closed even when a write failed, and a failed close turns a successful write
    // into false.
    return platform::closeFile(file) && written;
}

bool CSquarePlate<double>::loadPlateCsv(const std::wstring& path) {
    platform::TextInput input;
    std::uint64_t fileBytes = 0;
    // The file size is taken up front so that gridCountsFitFile can reject counts the file could
    // not hold before anything is allocated.
    if (!input.open(path) || !platform::fileSize(path, fileBytes))
        return false;
    std::string line;
    if (!input.readLine(line))
        return false;
    const std::vector<std::string> extent = headerFields(line);
    double newWidth = 0.0, newHeight = 0.0;
    // Each header line must split into exactly two fields, and either field failing to parse
    // rejects the file.
    if (extent.size() != 2 || !headerReal(extent[0], newWidth) ||
        !headerReal(extent[1], newHeight) || !input.readLine(line))
        return false;
    const std::vector<std::string> counts = headerFields(line);
    std::int32_t colCount = 0, rowCount = 0;
    if (counts.size() != 2 || !headerInteger(counts[0], colCount) ||
        !headerInteger(counts[1], rowCount) || !gridCountsFitFile(rowCount, colCount, fileBytes))
        return false;
    if (!create(static_cast<std::uint32_t>(rowCount), static_cast<std::uint32_t>(colCount), 0))
        return false;
    // Width and height change only after create has succeeded, so an earlier failure leaves them
    // as they were.
    width = newWidth;
    height = newHeight;
    readValueRows(input);
    return true;
}
