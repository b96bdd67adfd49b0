#include "foundation/CFormatFloat.h"

#include "foundation/PrintfNumber.h"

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
    const std::string text = printfNumber(value, notation, digits);
    return std::wstring(text.begin(), text.end());
}
