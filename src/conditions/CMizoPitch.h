#pragma once

#include <cstdint>

// The parameters of one groove section, named after the keys that fill them. `expand` is the
// end-point mode of the group laid out; `incrementDir` 1 grows the row to the other side.
struct CMizoData {
    double positionX = 0.0;
    double positionY = 0.0;
    double endX = 0.0;
    double endY = 0.0;
    double degree = 0.0;
    std::int32_t numberOfMizo = 0;
    std::int32_t mirror = 0;
    std::int32_t expand = 1;
    std::int32_t incrementDir = 0;
    double width = 0.0;
    double height = 2.0;
    double length = 0.0;
};

// A pitch layout: equally spaced parallel grooves. Unlike its base it starts with expand 0.
struct CMizoPitch : CMizoData {
    CMizoPitch() { expand = 0; }
    virtual ~CMizoPitch() = default;

    double pitch = 0.0;
};
