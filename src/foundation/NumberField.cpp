#include "foundation/NumberField.h"

#include "platform/NumberParse.h"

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
