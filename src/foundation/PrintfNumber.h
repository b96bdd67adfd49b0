#pragma once

#include <charconv>
#include <string>

// What printf's "%.Ng" and "%.Nf" print in the C locale, whatever the process locale; the
// text files of the grids are written with these.
inline std::string printfNumber(double value, std::chars_format notation, int precision) {
    // Fixed notation of the largest double needs 309 digits before the point.
    char buffer[400];
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, value, notation, precision);
    return std::string(buffer, result.ptr);
}

inline std::string printfGeneral(double value, int precision) {
    return printfNumber(value, std::chars_format::general, precision);
}

inline std::string printfFixed(double value, int precision) {
    return printfNumber(value, std::chars_format::fixed, precision);
}
