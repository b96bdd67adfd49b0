#pragma once

#include <bit>
#include <cstdint>
#include <string>

// Builds binary fixtures field by field, little-endian, the way the DAT and pout files lay
// out their numbers.
class LittleEndianBytes {
public:
    LittleEndianBytes& word(std::uint64_t bits, int size) {
        for (int i = 0; i < size; ++i)
            bytes_ += static_cast<char>((bits >> (8 * i)) & 0xFF);
        return *this;
    }
    LittleEndianBytes& int32(std::int32_t value) {
        return word(static_cast<std::uint32_t>(value), 4);
    }
    LittleEndianBytes& float32(float value) { return word(std::bit_cast<std::uint32_t>(value), 4); }
    LittleEndianBytes& float64(double value) {
        return word(std::bit_cast<std::uint64_t>(value), 8);
    }
    // Text padded with zero bytes (or cut) to size bytes.
    LittleEndianBytes& text(std::string value, std::size_t size) {
        value.resize(size, '\0');
        bytes_ += value;
        return *this;
    }

    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};
