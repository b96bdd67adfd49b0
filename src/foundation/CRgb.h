#pragma once

#include "foundation/ColorRef.h"

// A colour as three channel values, red first.
class CRgb {
public:
    CRgb() = default;
    CRgb(double r, double g, double b) : r(r), g(g), b(b) {}

    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

// Lowers each channel of colour by amount, stopping at 0; the top byte of the result is 0.
COLORREF darkenColor(COLORREF colour, int amount);

// The fixed 16-colour palette; any other index, negative ones included, gives white.
COLORREF paletteColor(int index);
