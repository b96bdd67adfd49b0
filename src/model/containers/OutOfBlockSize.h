#pragma once

#include "foundation/MessageException.h"

// A run of cells that one block of a block array cannot hold.
class OutOfBlockSize : public MessageException {
public:
    OutOfBlockSize() : MessageException(L"Out of Block Size") {}
};
