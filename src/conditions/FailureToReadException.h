#pragma once

#include "foundation/MessageException.h"

// An element line of a condition file that runs out of fields.
class FailureToReadException : public MessageException {
public:
    FailureToReadException() : MessageException(L"Failure to read.") {}
};
