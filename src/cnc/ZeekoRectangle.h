#pragma once

// An axis-aligned rectangle of the tool path's plane: smallest x and y, largest x and y.
struct ZeekoRectangle {
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;

    // The component on the side with the given side code (left x0, bottom y0, right x1,
    // top y1).
    double& at(int side) { return side == 0 ? x0 : side == 1 ? y0 : side == 2 ? x1 : y1; }
    double at(int side) const { return side == 0 ? x0 : side == 1 ? y0 : side == 2 ? x1 : y1; }
};
