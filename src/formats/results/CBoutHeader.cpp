/*
 * Keeps a record header as its raw 244 bytes. take copies a file block over their start, and set
 * builds a fresh header. Each getter decodes its field in place by offset, little-endian, so text
 * ends at its first zero unit and the doubles need no alignment.
 */
#include "formats/results/CBoutHeader.h"

#include "foundation/CBinaryFileReader.h"
#include "foundation/CStaticMethod.h"
#include "platform/TextCodec.h"

#include <algorithm>

CBoutHeader::CBoutHeader() {
    set(L"", L"", {});
}

void CBoutHeader::set(const std::wstring& name, const std::wstring& unit,
                      const std::array<std::int32_t, wordCount>& words) {
    // Zeroing first leaves every unwritten byte at 0, including the terminating unit of each text
    // field.
    bytes_.fill(0);
    putWord(4, 0xFFFFFFFFu);
    putText(nameOffset, nameUnits, name);
    putText(unitOffset, unitUnits, unit);
    // The twelve words fill offsets 196 to 243, so words 8 to 11 also supply the bytes that
    // extentY and extentX read as doubles at 228 and 236.
    for (std::size_t i = 0; i < wordCount; ++i)
        putWord(wordsOffset + 4 * i, static_cast<std::uint32_t>(words[i]));
}

void CBoutHeader::take(const unsigned char* block, std::size_t count) {
    std::copy_n(block, std::min(count, size), bytes_.begin());
}

std::wstring CBoutHeader::getName() const {
    return CStaticMethod::trimPadding(
        platform::decodeUtf16Le(bytes_.data() + nameOffset, nameUnits));
}

std::wstring CBoutHeader::getUnit() const {
    return CStaticMethod::trimPadding(
        platform::decodeUtf16Le(bytes_.data() + unitOffset, unitUnits));
}

double CBoutHeader::extentY() const {
    return CBinaryFileReader::decodeFloat64(bytes_.data() + 228, ByteOrder::Little);
}

double CBoutHeader::extentX() const {
    return CBinaryFileReader::decodeFloat64(bytes_.data() + 236, ByteOrder::Little);
}

std::uint32_t CBoutHeader::word(std::size_t offset) const {
    return CBinaryFileReader::decodeUInt32(bytes_.data() + offset, ByteOrder::Little);
}

// One code unit per character: only fresh headers are built here, never written to a file.
void CBoutHeader::putText(std::size_t offset, std::size_t units, const std::wstring& text) {
    // units - 1 keeps the field's last code unit at the zero that fill left: a 70-character name
    // keeps 61 units, and a unit is 2 bytes (low byte first).
    const std::size_t count = std::min(text.size(), units - 1);
    for (std::size_t i = 0; i < count; ++i) {
        const auto unit = static_cast<std::uint32_t>(text[i]) & 0xFFFFu;
        bytes_[offset + 2 * i] = static_cast<unsigned char>(unit & 0xFF);
        bytes_[offset + 2 * i + 1] = static_cast<unsigned char>(unit >> 8);
    }
}

void CBoutHeader::putWord(std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i)
        bytes_[offset + i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}
