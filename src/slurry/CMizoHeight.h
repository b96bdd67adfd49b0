#pragma once

// One row of the groove-height table: inside the radius, grooves take a height of their own.
class CMizoHeight {
public:
    CMizoHeight(double radius, double height) : radiusSquared(radius * radius), height(height) {}

    bool isInside(double x, double y) const { return x * x + y * y < radiusSquared; }

    double radiusSquared;
    double height;
};

// The groove-getover settings: chords across a circle around every part node.
struct CMizoGetover {
    // True only when all four values were read.
    bool enabled = false;
    double pitch = 0.0;
    double areaSize = 0.0;
    double width = 0.0;
    double height = 0.0;
};
