#pragma once

#include "view/GLViewTypes.h"

#include <optional>

// The camera arithmetic of the view control: clip distances, the projection box, and the scale
// factors of panning and zooming. Plain functions of the control's fields, so that they are
// checked without a display.

struct ClipDistances {
    double nearPlane = 1.0;
    double farPlane = 1000.0;
};

// Depth range around the camera distance. A far plane of exactly 0 becomes 1 and the near plane
// never falls below a thousandth of the far plane's decade, so the frustum stays valid.
ClipDistances clipDistances(double viewDistance, double zbufDistance);

// Arguments of glOrtho or glFrustum.
struct ProjectionBox {
    bool perspective = false;
    double left = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    double top = 0.0;
    double nearPlane = 0.0;
    double farPlane = 0.0;

    // false when GL would reject the box (an empty client area, a zero scale).
    bool isValid() const;
};

struct CameraSettings {
    GL_PROJECTION_MODE mode = pmOrtho;
    double width = 0.0; // client size in pixels
    double height = 0.0;
    double baseWidth = 0.0; // perspective base size, see the control
    double baseHeight = 0.0;
    double screenScale = 1.0;
    double fovy = 30.0; // degrees
};

// Orthographic: one model unit covers screenScale / 2 pixels. Perspective: the frustum at the
// near plane scaled by the client size over the base size, so resizes keep the pixel scale.
ProjectionBox projectionBox(const CameraSettings& camera, const ClipDistances& clip);

// The matrix glFrustum (perspective) or glOrtho builds from the box, in GL's column-major
// layout.
void projectionMatrix(const ProjectionBox& box, double out[16]);

double perspectiveCoefficient(double fovy);

// Model units per pixel of panning (times ScreenScale): 1 in orthographic mode; in perspective
// mode it grows with the camera distance.
double panFactor(GL_PROJECTION_MODE mode, double viewDistance, double perspectiveCoef, int width,
                 int height);

// Factor of ScreenScale for a zoom of d pixels in a view `height` pixels high: 2^(2d / height).
// A view without height does not zoom (factor 1).
double zoomScaleFactor(double d, int height);

// Degrees a rotation drag of (dx, dy) pixels turns in a view `width` pixels wide.
double rotationAngle(int dx, int dy, int width);

struct FrameZoom {
    double panX = 0.0;  // the pan that brings the frame's centre to the view's centre,
    double panY = 0.0;  // in pixels over ScreenScale, y up
    float scale = 1.0F; // factor of ScreenScale that makes the frame fill the view
};

// Nothing for a frame without width or height.
std::optional<FrameZoom> frameZoom(const TRect& r, int width, int height, double screenScale);
