#include "foundation/NumberField.h"

#include "foundation/CStaticMethod.h"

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

std::optional<platform::DecimalResult> leadingFiniteDecimal(std::string_view text) {
    const platform::DecimalResult number = platform::parseDecimal(text);
    if (!std::isfinite(number.value))
        return std::nullopt;
    std::string_view rest = text.substr(number.length);
    if (number.length > 0)
        return rest.starts_with('#') ? std::nullopt : std::optional(number);
    rest = CStaticMethod::trimView(rest);
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-'))
        rest.remove_prefix(1);
    const std::string word = CStaticMethod::toLower(std::string(rest.substr(0, 3)));
    if (word == "inf" || word == "nan")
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
