#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// The 244 bytes of a bout record's header block, kept as the file lays them out and read by
// offset (little-endian; the doubles at 228 and 236 are not 8-byte aligned):
//
//     8  name, 62 UTF-16 code units     196  value count (uint32)
//   132  unit, 32 UTF-16 code units     204  location kind (1 per element, 2 per node)
//                                       208  vector flag (1: one component of a vector)
//                                       212  component number (1 x, 2 y, 3 z)
//                                       216  grid kind (3: values on a grid of their own)
//   220  nodes along y   224  nodes along x   228  extent along y   236  extent along x
//
// One header serves every record of a file: a block shorter than 244 bytes replaces only
// its own bytes, the fields beyond it keep the previous record's values.
class CBoutHeader {
public:
    static constexpr std::size_t size = 244;
    static constexpr std::size_t nameOffset = 8;
    static constexpr std::size_t nameUnits = 62;
    static constexpr std::size_t unitOffset = 132;
    static constexpr std::size_t unitUnits = 32;
    static constexpr std::size_t wordsOffset = 196;
    static constexpr std::size_t wordCount = 12;

    CBoutHeader();

    // Name and unit cut so that each keeps a terminating zero in its field, -1 at offset 4,
    // and the twelve words from offset 196 on.
    void set(const std::wstring& name, const std::wstring& unit,
             const std::array<std::int32_t, wordCount>& words);
    // The first count bytes of a block read from the file, count at most size.
    void take(const unsigned char* block, std::size_t count);

    // Up to the first zero code unit, and never beyond the field; blanks that pad it are
    // left out.
    std::wstring getName() const;
    std::wstring getUnit() const;
    std::uint32_t valueCount() const { return word(196); }
    std::int32_t location() const { return static_cast<std::int32_t>(word(204)); }
    std::int32_t vectorFlag() const { return static_cast<std::int32_t>(word(208)); }
    std::int32_t component() const { return static_cast<std::int32_t>(word(212)); }
    std::int32_t gridKind() const { return static_cast<std::int32_t>(word(216)); }
    std::int32_t nodesY() const { return static_cast<std::int32_t>(word(220)); }
    std::int32_t nodesX() const { return static_cast<std::int32_t>(word(224)); }
    double extentY() const;
    double extentX() const;

private:
    std::uint32_t word(std::size_t offset) const;
    void putText(std::size_t offset, std::size_t units, const std::wstring& text);
    void putWord(std::size_t offset, std::uint32_t value);

    std::array<unsigned char, size> bytes_{};
};
