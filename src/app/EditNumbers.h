#pragma once

#include <string>

class QLineEdit;

// The numbers of the dialogs' edit boxes, read in the C locale. A text that is not a number
// of the kind asked for throws a MessageException naming the box, which the event guard shows
// in the error box; the caller then writes nothing from that box on.
namespace editNumbers {

double real(const QLineEdit* edit, const std::wstring& label);
// A real other than 0.
double nonZero(const QLineEdit* edit, const std::wstring& label);
// A real that single precision can hold, rounded to it.
double single(const QLineEdit* edit, const std::wstring& label);
// A whole number from low to high.
int whole(const QLineEdit* edit, const std::wstring& label, int low, int high);

} // namespace editNumbers
