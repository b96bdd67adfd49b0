/*
 * Cuts small-field Nastran card lines into eight-column fields and turns them into integers,
 * reals, node ids, continuation marks and lower-cased card words. Each reader takes at most
 * fieldWidth columns from its column, so a field past the line's end is reported absent rather
 * than read. parseReal rewrites the short exponent forms into an E form for the shared decimal
 * parser.
 */
#include "formats/mesh/NastranField.h"

#include "foundation/CStaticMethod.h"
#include "platform/NumberParse.h"

#include <algorithm>
#include <string>

namespace nastran {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The exponent of a short form at text[at]: an optional D, then a sign (required without
// the D), then digits. Its length, 0 when there is none.
std::size_t shortExponent(std::string_view text, std::size_t at, bool& hasD) {
    std::size_t i = at;
    // For "1.5-3" with at 3 there is no D, then a sign and one digit, so the length is 2. "1.0D-3"
    // at 3 gives 3, the D included. "1.0D" has no digits and gives 0.
    hasD = i < text.size() && (text[i] == 'D' || text[i] == 'd');
    if (hasD) {
        ++i;
    }
    const bool sign = i < text.size() && (text[i] == '+' || text[i] == '-');
    if (sign) {
        ++i;
    } else if (!hasD) {
        return 0;
    }
    const std::size_t digits = i;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    return i > digits ? i - at : 0;
}

} // namespace

std::string_view lineContent(std::string_view line) {
    // Only a final LF is removed, and a CR only when it comes just before that LF.
    if (!line.empty() && line.back() == '\n') {
        line.remove_suffix(1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
    }
    return line;
}

std::string_view trimField(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool fieldText(std::string_view content, unsigned column, unsigned width, std::string_view& out) {
    if (column >= content.size()) {
        return false;
    }
    out = trimField(content.substr(column, width));
    return true;
}

bool readInteger(std::string_view content, unsigned column, std::int32_t& out) {
    std::string_view text;
    if (!fieldText(content, column, fieldWidth, text)) {
        return false;
    }
    // Checked first because 0 is also what unreadable text parses to; any other text that parses
    // to 0, such as blank text, returns false.
    if (text == "0") {
        out = 0;
        return true;
    }
    out = platform::parseLong32(text).value;
    return out != 0;
}

double parseReal(std::string_view text) {
    const platform::DecimalResult number = platform::parseDecimal(text);
    if (number.length == 0) {
        return 0.0;
    }
    bool hasD = false;
    // The short exponent is looked for only where the leading number stops, e.g. at the "-" of
    // "1.5-3".
    const std::size_t exponent = shortExponent(text, number.length, hasD);
    if (exponent == 0) {
        return number.value;
    }
    // Spelled out with an E, the checked parser rounds the value exactly once.
    std::string spelled(text.substr(0, number.length));
    spelled += 'e';
    // The D, when present, is dropped: "1.0D-3" becomes "1.0e-3" and "1.5-3" becomes "1.5e-3".
    spelled.append(text.substr(number.length + (hasD ? 1 : 0), exponent - (hasD ? 1 : 0)));
    return platform::parseDecimal(spelled).value;
}

bool readReal(std::string_view content, unsigned column, double& out) {
    std::string_view text;
    if (!fieldText(content, column, fieldWidth, text)) {
        return false;
    }
    out = parseReal(text);
    return true;
}

bool readNodeId(std::string_view content, unsigned column, unsigned& out) {
    if (column >= content.size()) {
        return false;
    }
    // Zeroed and one longer than the field, so the copied columns are always NUL-terminated for
    // parseUInt.
    char raw[fieldWidth + 1] = {};
    const std::string_view field = content.substr(column, fieldWidth);
    std::copy(field.begin(), field.end(), raw);
    out = CStaticMethod::parseUInt(raw);
    return true;
}

bool isContinuation(std::string_view content, unsigned column) {
    if (column >= content.size()) {
        return false;
    }
    // Most fields are node ids: the first character that is not blank settles it.
    const std::string_view field = content.substr(column, fieldWidth);
    const std::size_t first = field.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || field[first] != '+') {
        return false;
    }
    // "+E5" continues the card in field 10, but at column 8 only a lone "+" counts.
    return column == continuationColumn || trimField(field.substr(first)).size() == 1;
}

std::string_view cardWord(std::string_view line, char (&buffer)[fieldWidth],
                          std::string_view* written) {
    const std::string_view word = trimField(line.substr(0, fieldWidth));
    if (written != nullptr) {
        *written = word;
    }
    // The word has at most fieldWidth characters, so it fits the buffer; the returned view points
    // into buffer.
    std::transform(word.begin(), word.end(), buffer, [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return std::string_view(buffer, word.size());
}

} // namespace nastran
