/*
 * Sends console text either to an installed sink or to stdout, and converts wide text to UTF-8 one
 * wchar_t at a time. The sink lives in a function-local static, so setConsoleSink and writeConsole
 * share it regardless of initialisation order.
 */
#include "platform/Console.h"

#include <cstdio>

namespace platform {

namespace {
ConsoleSink& consoleSink() {
    static ConsoleSink sink;
    return sink;
}

void appendUtf8(std::string& out, char32_t c) {
    // Each wchar_t is taken as a whole code point, so a lone surrogate or a value past U+10FFFF
    // becomes U+FFFD.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // For example, U+00E9 gives 0xC3 (0xC0 | 3) and then 0xA9 (0x80 | 0x29).
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
} // namespace

void writeConsole(std::string_view utf8) {
    if (const ConsoleSink& sink = consoleSink()) {
        sink(utf8);
        return;
    }
    // Console failures are not reported: a post never fails.
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

std::string toUtf8(std::wstring_view text) {
    std::string out;
    // The text's length is a lower bound on the output, since each character yields at least one
    // byte.
    out.reserve(text.size());
    for (wchar_t c : text)
        appendUtf8(out, static_cast<char32_t>(c));
    return out;
}

void setConsoleSink(ConsoleSink sink) {
    consoleSink() = std::move(sink);
}

} // namespace platform
