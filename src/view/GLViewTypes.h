#pragma once

// Small value types shared by the view control, its owner and the main window.

enum GL_PROJECTION_MODE { pmOrtho = 0, pmPerspective = 1 };

// A rectangle frame is dotted, a line solid.
enum SELECT_TYPE { stFrame = 2, stLine = 4 };

// Drag modes of the view's navigation.
enum DragMode { dmNone = 0, dmRotate = 1, dmPan = 2, dmZoom = 3, dmSelect = 4 };

// A window rectangle in pixels, origin at the top left. Unlike QRect, right and bottom are the
// coordinates of the far corner itself, so a frame dragged from a point back onto itself is empty.
struct TRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const TRect&) const = default;
};
