#pragma once

#include <cstdint>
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
