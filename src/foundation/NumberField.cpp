#include "foundation/NumberField.h"

#include "foundation/CStaticMethod.h"

#include <algorithm>
#include <cmath>

bool parseDoubleField(std::string_view field, double& out) {
    const platform::DecimalResult result = platform::parseDecimal(field);
    if (result.length == 0 || result.length != field.size() || result.rangeError)
        return false;
    out = result.value;
    return true;
}

bool parseLongField(std::string_view field, std::int32_t& out) {
    const platform::Long32Result result = platform::parseLong32(field);
    if (result.length == 0 || result.length != field.size() || result.rangeError)
        return false;
    out = result.value;
    return true;
}

bool parseFiniteField(std::string_view field, double& out) {
    const platform::DecimalResult result = platform::parseDecimal(field);
    if (result.length == 0 || result.length != field.size() || !std::isfinite(result.value))
        return false;
    out = result.value;
    return true;
}

namespace {

// ASCII only, whatever the process locale.
bool isWordCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// True when text begins with word in any case and no letter, digit or underscore continues it,
// so that "nano" or "information" is not taken for a word that names no number.
bool startsWithWord(std::string_view text, std::string_view word) {
    if (text.size() < word.size() ||
        CStaticMethod::toLower(std::string(text.substr(0, word.size()))) != word)
        return false;
    return text.size() == word.size() || !isWordCharacter(text[word.size()]);
}

// "inf", "infinity" and "nan", signed, as C libraries print them; "nan(...)" counts as "nan".
bool namesNonFiniteWord(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    return startsWithWord(text, "inf") || startsWithWord(text, "infinity") ||
           startsWithWord(text, "nan");
}

// "1.#INF", "1.#IND", "1.#QNAN" and "1.#SNAN", signed, with the digits one C library prints
// after them ("1.#INF00"): rest is the text after the number 1.
bool isSharpNonFinite(double value, std::string_view rest) {
    if (std::fabs(value) != 1.0 || !rest.starts_with('#'))
        return false;
    const std::string word = CStaticMethod::toLower(std::string(rest.substr(1, 4)));
    return word.starts_with("inf") || word.starts_with("ind") || word == "qnan" || word == "snan";
}

} // namespace

std::optional<platform::DecimalResult> leadingFiniteDecimal(std::string_view text) {
    const platform::DecimalResult number = platform::parseDecimal(text);
    if (!std::isfinite(number.value))
        return std::nullopt;
    if (number.length > 0) {
        if (isSharpNonFinite(number.value, text.substr(number.length)))
            return std::nullopt;
        return number;
    }
    if (namesNonFiniteWord(text))
        return std::nullopt;
    return number;
}

bool parseFiniteReal(std::string_view text, double& out) {
    const std::optional<platform::DecimalResult> number = leadingFiniteDecimal(text);
    if (!number)
        return false;
    out = number->value;
    return true;
}

std::wstring nonFiniteRowText(std::int32_t row, const std::string& cell) {
    return L"Row " + std::to_wstring(row + 1) + L": \"" +
           CStaticMethod::multiByteToWide(CStaticMethod::trim(cell).c_str()) +
           L"\" is not a finite number";
}
