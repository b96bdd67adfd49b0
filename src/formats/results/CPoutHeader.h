#pragma once

#include <cstdint>
#include <string>

// The 88-byte header of one pout block, as read. The grid loader takes the name, and the
// width and height as the plate's extent.
class CPoutHeader {
public:
    std::wstring name;
    double width = 0.0;
    double height = 0.0;
    std::int32_t columns = 0;
    std::int32_t rows = 0;
};
