#pragma once

#include "numerics/Tuple3.h"

// A line through point along direction; the direction need not be of unit length.
class CLine {
public:
    Tuple3<double> direction;
    Tuple3<double> point;
};
