/*
 * Implements the shared text, number and path helpers, mostly as thin wrappers over templates that
 * serve both narrow and wide strings, and over the platform parsers and code-page converters. The
 * only state is numberBuffer, which uintToWString rewrites on every call.
 */
#include "foundation/CStaticMethod.h"

#include "platform/NumberParse.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cstring>

wchar_t CStaticMethod::numberBuffer[32] = {};

namespace {

constexpr std::size_t maxWideLength = 4096;

template <typename String> String lowerAsciiLetters(String text) {
    for (auto& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<typename String::value_type>(c - 'A' + 'a');
    }
    return text;
}

template <typename String> String trimBlanks(const String& text) {
    using Char = typename String::value_type;
    // The list ends in a zero so that find_first_not_of reads it as a C string; the zero itself is
    // not a blank.
    static constexpr Char blanks[] = {' ', '\t', '\n', '\r', 0};
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == String::npos)
        return String();
    // For "  ab \n", first is 2 and the last non-blank is at 3, giving a length of 2: "ab".
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

template <typename String>
bool splitAt(const String& text, const String& separator, String& before, String& after) {
    const std::size_t p = text.find(separator);
    if (p == String::npos) {
        before = text;
        return false;
    }
    before = text.substr(0, p);
    after = text.substr(p + separator.size());
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::size_t lastSeparator(const std::wstring& path) {
    return path.find_last_of(L"\\/");
}

} // namespace

std::string CStaticMethod::toLower(const std::string& text) {
    return lowerAsciiLetters(text);
}
std::wstring CStaticMethod::toLower(const std::wstring& text) {
    return lowerAsciiLetters(text);
}

std::string CStaticMethod::trim(const std::string& text) {
    return trimBlanks(text);
}
std::wstring CStaticMethod::trim(const std::wstring& text) {
    return trimBlanks(text);
}
std::string_view CStaticMethod::trimView(std::string_view text) {
    return trimBlanks(text);
}

std::wstring CStaticMethod::trimPadding(const std::wstring& text) {
    // The two-character view makes the zero character count as padding, where a plain literal
    // would end at it: "AB \0\0" becomes "AB".
    const std::size_t last = text.find_last_not_of(std::wstring_view(L" \0", 2));
    return last == std::wstring::npos ? std::wstring() : text.substr(0, last + 1);
}

std::string CStaticMethod::unquote(const std::string& text) {
    // From name = "x y" comes x y; from "abc, with no closing quote, comes abc.
    const std::size_t q1 = text.find('"');
    if (q1 == std::string::npos)
        return text;
    const std::size_t q2 = text.find('"', q1 + 1);
    if (q2 == std::string::npos)
        return text.substr(q1 + 1);
    return text.substr(q1 + 1, q2 - q1 - 1);
}

bool CStaticMethod::split(const std::string& text, const std::string& separator,
                          std::string& before, std::string& after) {
    return splitAt(text, separator, before, after);
}

bool CStaticMethod::split(const std::wstring& text, const std::wstring& separator,
                          std::wstring& before, std::wstring& after) {
    return splitAt(text, separator, before, after);
}

bool CStaticMethod::between(const std::string& text, const std::string& open,
                            const std::string& close, std::string& out) {
    std::string t1, t2;
    // The second split cuts what followed open. When open is missing, t2 is empty and out becomes
    // empty. From "f(a)b" with "(" and ")" comes "a".
    const bool ok1 = split(text, open, t1, t2);
    const bool ok2 = split(t2, close, out, t1);
    return ok1 && ok2;
}

std::uint32_t CStaticMethod::parseUInt(const char* text) {
    if (text == nullptr)
        return 0;
    // Any non-digit is skipped, a minus sign included, so "-12" gives 12 and "x7y8" gives 7.
    while (*text != '\0' && !(*text >= '0' && *text <= '9'))
        ++text;
    std::uint32_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value * 10u + static_cast<std::uint32_t>(*text - '0');
    return value;
}

std::int32_t CStaticMethod::hexToInt(const char* text) {
    if (text == nullptr)
        return 0;
    // Skips a blank and the codes from tab to carriage return: tab, line feed, vertical tab, form
    // feed and carriage return.
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    // The prefix is skipped only when a hex digit follows, so "0x" alone or "0xg" reads as 0.
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && hexDigit(text[2]) >= 0)
        text += 2;
    std::uint32_t value = 0;
    for (; hexDigit(*text) >= 0; ++text)
        value = (value << 4) | static_cast<std::uint32_t>(hexDigit(*text));
    // The sign is applied in unsigned arithmetic: "-1A" gives 0 - 26, which converts to -26.
    return static_cast<std::int32_t>(negative ? 0u - value : value);
}

bool CStaticMethod::strToDouble(const std::string& text, double& out) {
    const platform::DecimalResult result = platform::parseDecimal(text);
    // out takes the parser's value even when the range check fails.
    out = result.value;
    return !result.rangeError;
}

bool CStaticMethod::strToLong(const std::string& text, std::int32_t& out) {
    const platform::Long32Result result = platform::parseLong32(text);
    out = result.value;
    return !result.rangeError;
}

std::string CStaticMethod::intToString(std::int32_t value) {
    return std::to_string(value);
}

std::wstring CStaticMethod::intToWString(std::int32_t value) {
    return std::to_wstring(value);
}

const wchar_t* CStaticMethod::uintToWString(std::uint32_t value) {
    // Digits are written backwards, the last one at index 30, with the terminator at 31; 120 fills
    // indexes 28 to 30, and the result points at index 28.
    std::size_t position = 30;
    numberBuffer[position] = L'0' + static_cast<wchar_t>(value % 10);
    for (value /= 10; value != 0; value /= 10)
        numberBuffer[--position] = L'0' + static_cast<wchar_t>(value % 10);
    numberBuffer[31] = L'\0';
    return numberBuffer + position;
}

std::string CStaticMethod::wideToMultiByte(const std::wstring& text) {
    return platform::encodeCp932(text);
}

std::wstring CStaticMethod::multiByteToWide(const char* text) {
    if (text == nullptr)
        return std::wstring();
    return platform::decodeNarrow(std::string_view(text, std::strlen(text)), maxWideLength);
}

std::wstring CStaticMethod::getFolder(const std::wstring& path) {
    const std::size_t s = lastSeparator(path);
    // "a/b.txt" gives "a/"; a path without a separator gives an empty folder.
    return s == std::wstring::npos ? std::wstring() : path.substr(0, s + 1);
}

std::wstring CStaticMethod::getFileExt(const std::wstring& path) {
    const std::size_t d = path.find_last_of(L'.');
    const std::size_t s = lastSeparator(path);
    // A point before the last separator lies in a folder name, so "dir.d/file" has no extension.
    if (d == std::wstring::npos || (s != std::wstring::npos && d < s))
        return std::wstring();
    return path.substr(d + 1);
}

std::wstring CStaticMethod::joinPath(const std::wstring& folder, const std::wstring& name) {
    std::wstring joined = folder + name;
    // Only the name's characters are converted; the folder is kept as given.
    std::replace(joined.begin() + static_cast<std::ptrdiff_t>(folder.size()), joined.end(), L'\\',
                 L'/');
    return joined;
}

// Without a point, or with only a leading one, the whole path comes back, folder included.
std::wstring CStaticMethod::getFileTitle(const std::wstring& path) {
    const std::size_t d = path.find_last_of(L'.');
    if (d == std::wstring::npos || d == 0)
        return path;
    const std::size_t s = lastSeparator(path);
    const std::size_t start = s == std::wstring::npos ? 0 : s + 1;
    // A point in a folder only, as in "a.b/c", gives the whole file name "c".
    if (d < start)
        return path.substr(start);
    // From data\run.csv comes run.
    return path.substr(start, d - start);
}
