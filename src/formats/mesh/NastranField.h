#pragma once

#include <cstdint>
#include <string_view>

// The small-field rules of Nastran bulk data, in one place for the reader (and the tests).
// A card has fields of eight columns; field k starts at column 8k, and columns count from
// 0. Every function takes a line's content: the line without its line end (lineContent).
namespace nastran {

inline constexpr unsigned fieldWidth = 8;
// Field 10, where a card that goes on names its continuation.
inline constexpr unsigned continuationColumn = 72;

// The line without its trailing LF (and a CR before it).
std::string_view lineContent(std::string_view line);
// Without blanks, tabs, CRs and LFs at either end.
std::string_view trimField(std::string_view text);

// The trimmed text of the columns [column, column + width), fewer where the line ends first;
// false, with out unchanged, when no column of the field is on the line.
bool fieldText(std::string_view content, unsigned column, unsigned width, std::string_view& out);

// An integer field read as C's atol would: the leading integer (clamped to 32 bits), so
// "12abc" gives 12, "3.5" gives 3, and blank or other text gives 0. True for the text "0"
// and for any non-zero value; an absent field is false and leaves out unchanged.
bool readInteger(std::string_view content, unsigned column, std::int32_t& out);

// A real in any of Nastran's forms: "1.5E-3", "1.5-3", "-2.+4", "1.0D-3" (the short forms
// have no E, or a D, before the exponent). The leading number counts; text after it is
// ignored, and a blank or non-numeric text gives 0.0.
double parseReal(std::string_view text);
// True with the field's parseReal value whenever the field is on the line.
bool readReal(std::string_view content, unsigned column, double& out);

// A node id of an element card: the first run of decimal digits anywhere in the eight raw
// columns (0 without one), so "-12" and "12.0" give 12. False when the field is absent.
bool readNodeId(std::string_view content, unsigned column, unsigned& out);

// Whether the field at column hands the card over to the next line: a bare "+" anywhere,
// or in field 10 any text starting with "+" (other writers name continuations "+E5" or
// "+1"). Field 10 never holds data in small-field cards.
bool isContinuation(std::string_view content, unsigned column);

// The first eight columns, trimmed and lower-cased into buffer, and the trimmed text as
// written (for messages) into written.
std::string_view cardWord(std::string_view line, char (&buffer)[fieldWidth],
                          std::string_view* written = nullptr);

} // namespace nastran
