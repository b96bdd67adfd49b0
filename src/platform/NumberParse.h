#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Number parsing that does not depend on the process locale. Both parsers read like the C
// library's strtod and strtol: leading white space (space, tab, LF, VT, FF, CR) is skipped
// and the number ends at the first character that cannot continue it. `length` counts the
// characters used from the start of the text, white space included; 0 means no number was
// found (value 0), so a caller checks a whole field with `length == text.size()`.
namespace platform {

struct DecimalResult {
    double value = 0.0;
    std::size_t length = 0;
    bool rangeError = false; // value is then +-HUGE_VAL (overflow) or +-0 (underflow)
};

// Sign, digits, point and exponent only: no hex, no "inf", no "nan".
DecimalResult parseDecimal(std::string_view text);

struct Long32Result {
    std::int32_t value = 0;
    std::size_t length = 0;
    bool rangeError = false; // value is then clamped to the 32-bit range
};

// An optional sign and decimal digits, read into a 32-bit long.
Long32Result parseLong32(std::string_view text);

} // namespace platform
