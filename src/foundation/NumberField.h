#pragma once

#include "platform/NumberParse.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Checked number fields for file readers, in place of atof/atoi/strtod: true only when the
// whole text, after leading white space, is one number in range. Callers trim trailing line
// ends or blanks first. Decimal means sign, digits, point and exponent: no hex, inf or nan.
bool parseDoubleField(std::string_view field, double& out);
bool parseLongField(std::string_view field, std::int32_t& out);
// A coordinate: the whole text one decimal number whose value is finite. Unlike
// parseDoubleField, a value too small for a double is taken as the nearest one (0 at worst):
// only a value that no double holds is refused.
bool parseFiniteField(std::string_view field, double& out);

// A real as the tagged-text readers take one: the leading decimal number of the text (sign,
// digits, point and exponent), 0 when no such number starts it, whatever follows ignored; a
// value too small for a double is 0. Nothing when the text gives a value that is no finite
// number: one beyond the range of a double, the words "inf", "infinity" and "nan" (signed, in
// any case, "nan(...)" too) or "1.#INF", "1.#IND", "1.#QNAN" and "1.#SNAN" as C libraries print
// them. Text that merely begins like those words ("nano", "information") is no number and gives
// 0, and "2.0#mm" gives 2.
std::optional<platform::DecimalResult> leadingFiniteDecimal(std::string_view text);
// Its value into out; false, out unchanged, for a text that gives no finite number.
bool parseFiniteReal(std::string_view text, double& out);
// How a table row (index from 0) is refused for such a cell: Row 1: "1e999" is not a finite
// number
std::wstring nonFiniteRowText(std::int32_t row, const std::string& cell);
