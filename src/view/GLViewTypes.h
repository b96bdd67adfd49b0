#pragma once

// Small value types shared by the view control, its owner and the main window.

enum GL_PROJECTION_MODE { pmOrtho = 0, pmPerspective = 1 };

// A rectangle frame is dotted, a line solid.
enum SELECT_TYPE { stFrame = 2, stLine = 4 };

// Drag modes of the view's navigation.
enum class DragMode : int { none = 0, rotate = 1, pan = 2, zoom = 3, select = 4 };

// The seven standard views, in the order the view menu lists them.
enum class StandardView : int { front, back, top, bottom, left, right, oblique };

// A quarter turn of the picture about the viewing axis.
enum class QuarterTurn : int { clockwise = 0, counterClockwise = 1 };

// The faces GL leaves out.
enum class CullMode : int { none = 0, front = 1, back = 2 };

// The view's six clip planes: each keeps the side of its point away from its own end of the
// axis (xMin keeps x >= the point's x, xMax keeps x <= it).
enum class ClipPlane : unsigned { xMin, xMax, yMin, yMax, zMin, zMax };

// The main window's interaction state.
enum class InteractionMode : int { none = 0, navigation = 1, pick = 4, zoomFrame = 5 };

// A window rectangle in pixels, origin at the top left. Unlike QRect, right and bottom are the
// coordinates of the far corner itself, so a frame dragged from a point back onto itself is empty.
struct TRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const TRect&) const = default;
};
