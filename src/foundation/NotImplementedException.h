#pragma once

#include "foundation/MessageException.h"

// Raised by an operation that a class leaves unimplemented. It sits beside the other
// exceptions of the foundation because model, format and view code all raise it.
class NotImplementedException : public MessageException {
public:
    NotImplementedException() : MessageException(L"Not Inplemented.") {}
};
