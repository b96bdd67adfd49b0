#pragma once

#include "foundation/PrintfNumber.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

// printf's field widths for the text writers: "%8d", "%13e", "%13.10f" and the like, in the
// C locale whatever the process locale.
namespace writer_text {

inline void appendRight(std::string& out, std::string_view text, std::size_t width) {
    if (text.size() < width) {
        out.append(width - text.size(), ' ');
    }
    out.append(text);
}

// "%<width>d" (width 0: "%d").
inline void appendInt(std::string& out, std::int64_t value, std::size_t width = 0) {
    char buffer[24];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    appendRight(out, std::string_view(buffer, result.ptr), width);
}

// "%<width>.<precision>e".
inline void appendExponent(std::string& out, double value, int precision, std::size_t width = 0) {
    appendRight(out, printfNumber(value, std::chars_format::scientific, precision), width);
}

// "%<width>.<precision>f".
inline void appendFixed(std::string& out, double value, int precision, std::size_t width = 0) {
    appendRight(out, printfFixed(value, precision), width);
}

} // namespace writer_text
