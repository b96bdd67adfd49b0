#pragma once

#include <cstdint>
#include <string>

// Fixed-column fields of a line as CTextFileReader hands it out (line feed included).
// Positions and lengths count characters from 0. The last character of a line never starts
// a field, so an empty line has none.

// The field's characters (fewer where the line ends first), trimmed; false, with out
// unchanged, when position is at or past the line's last character.
bool getFixedField(const std::string& line, std::uint32_t position, std::uint32_t length,
                   std::string& out);

// The field's leading integer (as atol, clamped to 32 bits). True for exactly "0" or a
// non-zero value; so "00", "0.0", "-0" and text give 0 and false, "12ab" gives 12 and true.
bool getFixedFieldInt(const std::string& line, std::uint32_t position, std::uint32_t length,
                      std::int32_t& out);

// The field's leading decimal number (as atof: 0 for a blank or non-numeric field, which is
// still true).
bool getFixedFieldDouble(const std::string& line, std::uint32_t position, std::uint32_t length,
                         double& out);
