#pragma once

// One groove of a pad: its point (the centre, or the start, by the group's end-point mode),
// its end point, a point on each side line (read only by the groove worker), its cross-section
// and its direction relative to the group's angle. The flags come from segment tables and are
// carried as read.
struct CMizo {
    double x = 0.0;
    double y = 0.0;
    double endX = 0.0;
    double endY = 0.0;
    double side1X = 0.0;
    double side1Y = 0.0;
    double side2X = 0.0;
    double side2Y = 0.0;
    double width = 0.0;
    double height = 0.0;
    double angle = 0.0;
    bool flag1 = false;
    bool flag2 = false;
};
