#pragma once

#include "foundation/MessageException.h"

#include <string>

// An input line that a line-oriented reader cannot process. The text is built by the
// reader: "Line : ", the line count, then the line as read in double quotes.
class ReadFailureException : public MessageException {
public:
    explicit ReadFailureException(const std::wstring& text) : MessageException(text) {}
};
