/*
 * Reads CSV files into rows and reads big-endian words and packed colours from files. readCsvRows
 * collects every line's fields through CsvRowTable. It hands the rows over only when makesGrid
 * accepts them against the bytes read, so a failure leaves the caller's rows as they were.
 */
#include "foundation/CStaticMethod.h"

#include "foundation/ColorRef.h"
#include "foundation/CsvFields.h"
#include "platform/TextInput.h"

#include <bit>
#include <cstring>

bool CStaticMethod::readCsvRows(const std::wstring& path, std::vector<std::vector<double>>& rows) {
    platform::TextInput input;
    if (!input.open(path))
        return false;
    CsvRowTable table;
    std::uint64_t bytes = 0;
    std::string line;
    while (input.readLine(line)) {
        bytes += line.size();
        std::vector<double> row;
        forEachCsvField(line,
                        [&row](std::string_view field) { row.push_back(csvCellValue(field)); });
        table.add(std::move(row));
    }
    if (!table.makesGrid(bytes))
        return false;
    rows = std::move(table.rows);
    return true;
}

void CStaticMethod::swapBytes32(const unsigned char* source, unsigned char* destination) {
    destination[0] = source[3];
    destination[1] = source[2];
    destination[2] = source[1];
    destination[3] = source[0];
}

bool CStaticMethod::readUInt32BE(std::uint32_t& destination, std::FILE* file) {
    unsigned char bytes[4] = {};
    const std::size_t read = std::fread(bytes, 1, 4, file);
    // The swap that follows turns big-endian into host order only on a little-endian host; this
    // check stops the build on any other host.
    static_assert(std::endian::native == std::endian::little);
    unsigned char host[4];
    // Bytes 00 00 01 02 become 02 01 00 00 in memory, which is the value 258.
    swapBytes32(bytes, host);
    std::memcpy(&destination, host, 4);
    return read == 4;
}

bool CStaticMethod::readUInt32BE(float& destination, std::FILE* file) {
    std::uint32_t word = 0;
    const bool whole = readUInt32BE(word, file);
    // The word's bits are taken as the float's own bits, not converted as a number.
    destination = std::bit_cast<float>(word);
    return whole;
}

void CStaticMethod::colorToRgb(std::int32_t color, float& red, float& green, float& blue) {
    const auto packed = static_cast<COLORREF>(color);
    red = colorFraction<float>(packed, 0);
    green = colorFraction<float>(packed, 1);
    blue = colorFraction<float>(packed, 2);
}

void CStaticMethod::colorToRgb(std::int32_t color, float rgb[3]) {
    colorToRgb(color, rgb[0], rgb[1], rgb[2]);
}
