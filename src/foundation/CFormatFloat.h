#pragma once

#include <string>

// Turns a double into the text the program shows or writes: a fixed number of digits after
// the point, in fixed-point or exponent notation, always in the C locale.
class CFormatFloat {
public:
    CFormatFloat();
    CFormatFloat(int precision, bool exponent);

    // Rebuilds the format text; call it after changing precision or exponent.
    void makeFormat();
    std::wstring format(double value) const;
    const std::wstring& formatText() const { return formatText_; }

    int precision;
    bool exponent;

private:
    std::wstring formatText_;
    // The settings the format text was built from: format follows them, not the public
    // fields, so a change without makeFormat leaves the output as it was.
    int madePrecision_ = 0;
    bool madeExponent_ = false;
};

// Every including source file owns its own formatter (internal linkage): a file that sets its
// precision changes no other file's.
static CFormatFloat formatFloat;
