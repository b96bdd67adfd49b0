#pragma once

#include "foundation/MessageException.h"

// An element line of a condition file that runs out of fields or gives a tube size that is no
// finite number; the text says which, for the line that refuses it.
class FailureToReadException : public MessageException {
public:
    explicit FailureToReadException(const std::wstring& reason) : MessageException(reason) {}
};
