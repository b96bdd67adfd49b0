#pragma once

#include "foundation/MessageException.h"

// A file whose extension names no format the factory knows.
class UnknownModelTypeException : public MessageException {
public:
    UnknownModelTypeException() : MessageException(L"Unknown model type") {}
};
