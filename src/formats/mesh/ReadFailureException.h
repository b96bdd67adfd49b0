#pragma once

#include "foundation/CStaticMethod.h"
#include "foundation/MessageException.h"

#include <cstdint>
#include <string>

// An input line that a line-oriented reader cannot process. The text is built by the
// reader: "Line : ", the line count, then the line as read in double quotes.
class ReadFailureException : public MessageException {
public:
    explicit ReadFailureException(const std::wstring& text) : MessageException(text) {}
};

// "Line : ", the line's number in the file and the line in double quotes.
inline std::wstring lineFailureText(std::uint64_t number, const std::string& line) {
    return L"Line : " + std::to_wstring(number) + L" \"" +
           CStaticMethod::multiByteToWide(line.c_str()) + L"\"";
}
