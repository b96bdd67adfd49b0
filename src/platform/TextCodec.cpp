#include "platform/TextCodec.h"

#include "platform/Console.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <mutex>

namespace platform {

namespace {

constexpr wchar_t replacementChar = 0xFFFD;

// One converter per direction, opened on first use and kept for the run: opening one costs
// far more than a short conversion. The mutex keeps a converter's shift state to one caller.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Converter() {
        if (usable())
            iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool usable() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t handle() const { return handle_; }
    std::mutex& mutex() { return mutex_; }

private:
    iconv_t handle_;
    std::mutex mutex_;
};

Converter& cp932ToWide() {
    static Converter converter("WCHAR_T", "CP932");
    return converter;
}

Converter& wideToCp932() {
    static Converter converter("CP932", "WCHAR_T");
    return converter;
}

// Length of the UTF-8 sequence that starts at bytes[i], 0 when it is not a valid one
// (overlong forms, surrogates and values past U+10FFFF are invalid).
std::size_t utf8SequenceLength(std::string_view bytes, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (i + length > bytes.size())
        return 0;
    if (byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
            return 0;
    }
    return length;
}

std::wstring decodeUtf8(std::string_view bytes, std::size_t maxChars) {
    std::wstring out;
    for (std::size_t i = 0; i < bytes.size() && out.size() < maxChars;) {
        const std::size_t length = utf8SequenceLength(bytes, i);
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        out += static_cast<wchar_t>(c);
        i += length;
    }
    return out;
}

std::wstring decodeCp932(std::string_view bytes, std::size_t maxChars) {
    Converter& converter = cp932ToWide();
    std::wstring out(std::min(maxChars, bytes.size()), L'\0');
    std::size_t produced = 0;
    if (!converter.usable()) {
        for (char c : bytes.substr(0, out.size()))
            out[produced++] = static_cast<unsigned char>(c) < 0x80 ? c : replacementChar;
        return out;
    }
    std::lock_guard lock(converter.mutex());
    iconv(converter.handle(), nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    while (inLeft > 0 && produced < out.size()) {
        char* outPtr = reinterpret_cast<char*>(out.data() + produced);
        std::size_t outLeft = (out.size() - produced) * sizeof(wchar_t);
        const std::size_t result = iconv(converter.handle(), &in, &inLeft, &outPtr, &outLeft);
        produced = out.size() - outLeft / sizeof(wchar_t);
        if (result != static_cast<std::size_t>(-1) || errno == E2BIG || produced == out.size())
            break;
        // An invalid or cut-off sequence: mark it and go on after its first byte.
        out[produced++] = replacementChar;
        ++in;
        --inLeft;
    }
    out.resize(produced);
    return out;
}

bool isCp932LeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The end of the last code page 932 letter that lies whole within the first maxBytes bytes.
std::size_t cp932WholeLettersEnd(std::string_view bytes, std::size_t maxBytes) {
    std::size_t end = 0;
    while (end < bytes.size()) {
        const std::size_t length = isCp932LeadByte(static_cast<unsigned char>(bytes[end])) ? 2 : 1;
        if (end + length > maxBytes)
            break;
        end += length;
    }
    return end;
}

// The same for valid UTF-8 longer than maxBytes: back from the cut to the lead byte it split.
std::size_t utf8WholeLettersEnd(std::string_view bytes, std::size_t maxBytes) {
    std::size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
        --end;
    return end;
}

// C text ends at its zero.
std::string_view untilZero(std::string_view bytes) {
    return bytes.substr(0, std::min(bytes.size(), bytes.find('\0')));
}

} // namespace

bool isValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = utf8SequenceLength(bytes, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::wstring decodeNarrow(std::string_view bytes, std::size_t maxChars) {
    bytes = untilZero(bytes);
    return isValidUtf8(bytes) ? decodeUtf8(bytes, maxChars) : decodeCp932(bytes, maxChars);
}

std::wstring decodeNarrowLeading(std::string_view bytes, std::size_t maxBytes) {
    bytes = untilZero(bytes);
    const bool utf8 = isValidUtf8(bytes);
    if (bytes.size() > maxBytes) {
        bytes = bytes.substr(0, utf8 ? utf8WholeLettersEnd(bytes, maxBytes)
                                     : cp932WholeLettersEnd(bytes, maxBytes));
    }
    return utf8 ? decodeUtf8(bytes, std::wstring::npos) : decodeCp932(bytes, std::wstring::npos);
}

std::string encodeCp932(std::wstring_view text) {
    Converter& converter = wideToCp932();
    std::string out;
    if (!converter.usable()) {
        for (wchar_t c : text) {
            if (c >= 0x80)
                break;
            out += static_cast<char>(c);
        }
        return out;
    }
    std::lock_guard lock(converter.mutex());
    iconv(converter.handle(), nullptr, nullptr, nullptr, nullptr);
    char* in = reinterpret_cast<char*>(const_cast<wchar_t*>(text.data()));
    std::size_t inLeft = text.size() * sizeof(wchar_t);
    out.resize(text.size() * 2);
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    // Every character takes at most two bytes, so the buffer never runs short: the call ends
    // at the end of the text or at the first character without a code page 932 form.
    iconv(converter.handle(), &in, &inLeft, &outPtr, &outLeft);
    out.resize(out.size() - outLeft);
    return out;
}

// Code page 932 bytes can form valid UTF-8 as well (two half-width katakana can), and then
// read back as other letters: the read-back test catches those along with the cut ones.
std::string encodeNarrow(std::wstring_view text) {
    std::string narrow = encodeCp932(text);
    if (decodeNarrow(narrow) == text)
        return narrow;
    return toUtf8(text);
}

std::wstring decodeUtf16Le(const unsigned char* bytes, std::size_t maxUnits) {
    const auto unitAt = [bytes](std::size_t i) {
        return static_cast<char32_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    };
    std::wstring text;
    for (std::size_t i = 0; i < maxUnits; ++i) {
        const char32_t unit = unitAt(i);
        if (unit == 0)
            break;
        const bool high = unit >= 0xD800 && unit < 0xDC00;
        if (high && i + 1 < maxUnits && unitAt(i + 1) >= 0xDC00 && unitAt(i + 1) < 0xE000) {
            text +=
                static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (unitAt(++i) - 0xDC00));
            continue;
        }
        text += static_cast<wchar_t>(unit);
    }
    return text;
}

} // namespace platform
