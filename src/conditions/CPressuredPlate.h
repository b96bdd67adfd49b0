#pragma once

#include "numerics/CSquareArray.h"

// A pad's plate: its own grid of doubles with the plate's physical size, which the groove
// worker divides by its grid counts, and three further grids. The grids stay empty until a
// caller sizes them.
class CPressuredPlate : public CSquareArray<double> {
public:
    CPressuredPlate() = default;
    ~CPressuredPlate() override = default;

    double width = 0.0;
    double height = 0.0;
    double reserved = 0.0;
    CSquareArray<double> secondGrid;
    CSquareArray<double> thirdGrid;
    CSquareArray<double> fourthGrid;
};
