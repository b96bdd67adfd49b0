#pragma once

// The angle snap of the selection frame or line while Shift is held.

// |angle| in degrees snapped to 0, 30, 45, 60, 90, 120, 135, 150 or 180.
double snapAngle(double absoluteAngle);

struct SelectPoint {
    int x = 0;
    int y = 0;
};

// The far end of a frame or line anchored at (left, top) with the pointer at (x, y); with snap
// the end is moved onto the nearest snapped direction. Nothing when the pointer is on the anchor.
bool selectEnd(int left, int top, int x, int y, bool snap, SelectPoint& end);
