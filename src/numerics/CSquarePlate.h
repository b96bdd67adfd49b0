#pragma once

#include "numerics/CSquareArray.h"

template <class T> class CSquarePlate;

// A grid that knows its physical size: width runs from the first to the last column and
// height from the first to the last row, so the column pitch is width / (cols - 1).
template <> class CSquarePlate<double> : public CSquareArray<double> {
public:
    double width = 0.0;
    double height = 0.0;
};
