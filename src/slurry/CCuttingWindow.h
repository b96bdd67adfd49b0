#pragma once

#include "model/mesh/CNodeSet.h"

// The window that bounds the grooves of a network built from the pads: corner points read
// from the condition file, and an angle that is kept for the solver.
class CCuttingWindow {
public:
    double angle = 0.0;
    CNodeSet nodes;
};

// The window's bounding rectangle over its corners' x and y, at single precision: minimum x,
// maximum y, maximum x, minimum y. False, with rect as the caller set it, without a corner.
bool getWindowBounds(CCuttingWindow& window, float rect[4]);
