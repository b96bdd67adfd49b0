#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Narrow text from files and file names becomes wide text here. Valid UTF-8 is taken as
// UTF-8; anything else as code page 932, the encoding the data files were written in.
// Conversion stops at a zero byte (the text is C text) or after maxChars characters. A byte
// sequence that is not code page 932 becomes U+FFFD so that the rest of the text survives.
std::wstring decodeNarrow(std::string_view bytes, std::size_t maxChars = std::wstring::npos);

// The letters of narrow text that lie whole within its first maxBytes bytes, read in the
// encoding that decodeNarrow gives the whole text: a field that cuts a longer text keeps its
// leading letters as they read in the whole, not a piece of a letter, nor a piece that reads
// in the other encoding.
std::wstring decodeNarrowLeading(std::string_view bytes, std::size_t maxBytes);

// Wide text to code page 932 for files. Conversion stops at the first character that code
// page 932 cannot express; a wide zero becomes a zero byte and stays.
std::string encodeCp932(std::wstring_view text);

// Wide text for a file that decodeNarrow reads back whole: code page 932 where that holds
// every character and reads back as the same text, UTF-8 otherwise.
std::string encodeNarrow(std::wstring_view text);

bool isValidUtf8(std::string_view bytes);

// UTF-16 little-endian code units, up to the first zero unit or maxUnits units, whichever comes
// first. A surrogate pair becomes one character; a lone surrogate is kept as it stands.
std::wstring decodeUtf16Le(const unsigned char* bytes, std::size_t maxUnits);

} // namespace platform
