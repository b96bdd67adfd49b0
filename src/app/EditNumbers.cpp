/*
 * Reads the dialogs' edit boxes as numbers. Each reader parses the trimmed text and checks its
 * kind or range. On refusal it throws a message that quotes the box's untrimmed text and its
 * label.
 */
#include "app/EditNumbers.h"

#include "foundation/MessageException.h"
#include "foundation/NumberField.h"

#include <QLineEdit>
#include <cfloat>
#include <cmath>
#include <cstdint>

namespace editNumbers {

namespace {

std::string text(const QLineEdit* edit) {
    return edit->text().trimmed().toStdString();
}

[[noreturn]] void refuse(const QLineEdit* edit, const std::wstring& label,
                         const std::wstring& wanted) {
    // For example, text "abc" in the box "_min" gives: "abc" is not a number for "_min".
    throw MessageException(L"\"" + edit->text().toStdWString() + L"\" is not " + wanted +
                           L" for \"" + label + L"\".");
}

} // namespace

double real(const QLineEdit* edit, const std::wstring& label) {
    double value = 0.0;
    if (!parseDoubleField(text(edit), value))
        refuse(edit, label, L"a number");
    return value;
}

double nonZero(const QLineEdit* edit, const std::wstring& label) {
    const double value = real(edit, label);
    // The comparison also catches -0.
    if (value == 0.0)
        refuse(edit, label, L"a number other than 0");
    return value;
}

double single(const QLineEdit* edit, const std::wstring& label) {
    const double value = real(edit, label);
    // A value past FLT_MAX would become infinity as a float. Any other value is rounded: 0.1 comes
    // back as 0.100000001490116.
    if (std::abs(value) > FLT_MAX)
        refuse(edit, label, L"a number of single precision");
    return static_cast<double>(static_cast<float>(value));
}

int whole(const QLineEdit* edit, const std::wstring& label, int low, int high) {
    std::int32_t value = 0;
    // The range check runs only after a parse that succeeded, and both bounds are allowed.
    if (!parseLongField(text(edit), value) || value < low || value > high)
        refuse(edit, label,
               L"a whole number from " + std::to_wstring(low) + L" to " + std::to_wstring(high));
    return value;
}

} // namespace editNumbers
