#pragma once

#include <string>

// The text with every LF turned into CR LF, as files written on Windows end their lines.
inline std::string withCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}
