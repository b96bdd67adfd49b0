#include "foundation/CFormatFloat.h"

#include <charconv>
#include <vector>

CFormatFloat::CFormatFloat() : CFormatFloat(3, false) {}

CFormatFloat::CFormatFloat(int precision, bool exponent)
    : precision(precision), exponent(exponent) {
    makeFormat();
}

void CFormatFloat::makeFormat() {
    formatText_ = L"%." + std::to_wstring(precision) + (exponent ? L"e" : L"f");
    madePrecision_ = precision;
    madeExponent_ = exponent;
}

std::wstring CFormatFloat::format(double value) const {
    // to_chars prints exactly what printf's %.Nf / %.Ne print in the C locale, whatever the
    // process locale. printf takes a negative precision as none given, that is 6.
    const int digits = madePrecision_ < 0 ? 6 : madePrecision_;
    const std::chars_format notation =
        madeExponent_ ? std::chars_format::scientific : std::chars_format::fixed;
    // Fixed notation of the largest double needs 309 digits before the point; the buffer is
    // grown until the text fits rather than truncated.
    std::vector<char> buffer(static_cast<std::size_t>(digits) + 330);
    for (;;) {
        const std::to_chars_result result =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, notation, digits);
        if (result.ec == std::errc()) {
            return std::wstring(buffer.data(), result.ptr);
        }
        buffer.resize(buffer.size() * 2);
    }
}
