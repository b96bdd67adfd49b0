#pragma once

#include "platform/Console.h"
#include "support/ScratchFile.h"

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

// EnSight Gold C-binary records in either byte order, built from the public description of
// the format.
class EnsightBytes {
public:
    explicit EnsightBytes(bool bigEndian) : big_(bigEndian) {}
    EnsightBytes& word(std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>((value >> (big_ ? 24 - 8 * i : 8 * i)) & 0xFF);
        return *this;
    }
    EnsightBytes& real(float value) { return word(std::bit_cast<std::uint32_t>(value)); }
    EnsightBytes& reals(const std::vector<float>& values) {
        for (float v : values)
            real(v);
        return *this;
    }
    EnsightBytes& words(const std::vector<std::uint32_t>& values) {
        for (std::uint32_t v : values)
            word(v);
        return *this;
    }
    EnsightBytes& text(std::string value) {
        value.resize(80, '\0');
        bytes += value;
        return *this;
    }
    EnsightBytes& header(const char* nodeIds = "node id off",
                         const char* elementIds = "element id off") {
        return text("C Binary").text("geometry").text("test").text(nodeIds).text(elementIds);
    }
    // One part: coordinates (z all 0) and one element block of count elements.
    EnsightBytes& part(std::uint32_t number, const std::string& name, const std::vector<float>& x,
                       const std::vector<float>& y, const std::string& type, std::uint32_t count,
                       const std::vector<std::uint32_t>& nodes) {
        text("part")
            .word(number)
            .text(name)
            .text("coordinates")
            .word(static_cast<std::uint32_t>(x.size()));
        reals(x).reals(y).reals(std::vector<float>(x.size(), 0.0f));
        return text(type).word(count).words(nodes);
    }

    std::string bytes;

private:
    bool big_;
};

// The name of a scratch file, without its folder, as a case file names it.
inline std::string fileName(const ScratchFile& file) {
    return platform::toUtf8(file.name());
}
