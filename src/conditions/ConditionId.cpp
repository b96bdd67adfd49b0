/*
 * Turns a field's first run of digits into an id. The table limit is checked after each digit, so
 * an id that is too large throws while the value is still small.
 */
#include "conditions/ConditionId.h"

#include "foundation/CStaticMethod.h"
#include "foundation/MessageException.h"
#include "model/containers/DenseTableLimit.h"

#include <string_view>

namespace {

constexpr std::string_view decimalDigits = "0123456789";

std::string_view firstDigitRun(std::string_view field) {
    const std::size_t begin = field.find_first_of(decimalDigits);
    if (begin == std::string_view::npos) {
        return {};
    }
    // The run ends at the first non-digit. When no non-digit follows, npos minus begin is huge and
    // substr clamps it to the rest of the field, so "N7x" gives "7" and "N12" gives "12".
    return field.substr(begin, field.find_first_not_of(decimalDigits, begin) - begin);
}

// The field as the file writes it, without the blanks and line end around it.
std::wstring asWritten(const std::string& field) {
    return CStaticMethod::multiByteToWide(CStaticMethod::trim(field).c_str());
}

} // namespace

unsigned conditionId(const std::string& field) {
    const std::string_view digits = firstDigitRun(field);
    unsigned value = 0;
    for (const char digit : digits) {
        // Leading zeros keep value at 0, so "N007" gives 7 and "0" gives 0, which meshId then
        // refuses.
        value = value * 10u + static_cast<unsigned>(digit - '0');
        if (value >= idTableLimit) {
            throwBeyondTableLimit(asWritten(field));
        }
    }
    return value;
}

unsigned meshId(const std::string& field) {
    const unsigned id = conditionId(field);
    // Zero comes from a field without digits as well as from one made only of zeros.
    if (id == 0) {
        throw OutOfIndexException(L"Id " + asWritten(field) +
                                  L" is no id: node and element ids start at 1");
    }
    return id;
}
