#pragma once

#include <charconv>
#include <string>
#include <system_error>
#include <vector>

// What printf's "%.Ng" and "%.Nf" print in the C locale, whatever the process locale; the
// text files of the grids are written with these.
inline std::string printfNumber(double value, std::chars_format notation, int precision) {
    // Fixed notation of the largest double needs 309 digits before the point; the buffer
    // grows until the text fits rather than cutting it.
    std::vector<char> buffer(static_cast<std::size_t>(precision < 0 ? 0 : precision) + 330);
    for (;;) {
        const std::to_chars_result result =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, notation, precision);
        if (result.ec == std::errc())
            return std::string(buffer.data(), result.ptr);
        buffer.resize(buffer.size() * 2);
    }
}

inline std::string printfGeneral(double value, int precision) {
    return printfNumber(value, std::chars_format::general, precision);
}

inline std::string printfFixed(double value, int precision) {
    return printfNumber(value, std::chars_format::fixed, precision);
}
