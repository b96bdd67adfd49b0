#pragma once

#include "numerics/CFloatBox.h"
#include "numerics/Tuple3.h"
#include "view/GLViewState.h"
#include "view/GLViewTypes.h"

#include <functional>
#include <optional>

// The model view's camera steps as arithmetic on plain numbers (model-view matrices in GL's
// column-major layout, GLMatrix4.h): the view control keeps the matrix and GL only receives it.

// Where a fit puts the camera for a box and the node centroid of what it holds.
struct CameraFit {
    Point3<float> centre;        // the rotate centre and the view point
    double size = 0.0;           // the box's diagonal
    double viewDistance = 0.0;   // eye-space z of the centre
    double movingDistance = 0.0; // the step of a move
    double zbufDistance = 0.0;   // the depth range
};

// The centre, and a distance at which the box's diagonal fills the vertical angle of view. A
// box without extent (a single node) is placed as one of a unit across: at a distance of 0 its
// node would lie on the eye, nearer than any near plane.
CameraFit fitCamera(const CFloatBox& box, const Point3<float>& centroid, double fovyDegrees);

// Where the eye stands and how deep the depth range reaches, as the view control keeps them.
struct EyeDepth {
    double viewDistance = 0.0; // eye-space z of the rotate centre
    double zbufDistance = 0.0;
};

// The eye and depth range that hold every corner of the box in front of the eye and inside the
// depth range, seen with the turn and the depth of the model-view matrix about the centre. The
// range only deepens; the eye moves back along its line of sight only where a corner lies
// behind it or nearer than the near plane can reach, and then so far that every corner lies at
// least the box's reach about the centre in front of it.
EyeDepth holdInView(const double modelview[16], EyeDepth eye, const CFloatBox& box,
                    const Point3<float>& centre);

// The drawn nodes' window rectangle, and the clip-space w (the depth in front of the eye in a
// perspective view, 1 in an orthographic one) of the node that makes each of its sides.
struct ProjectedExtent {
    double rect[4] = {};  // minimum x, minimum y, maximum x, maximum y
    double depth[4] = {}; // of the nodes at the same places
};

// The screen scale that makes the rectangle (minimum x, minimum y, maximum x, maximum y),
// projected with the screen scale `scale`, fill 80 % of a view of width x height pixels in the
// direction that limits it. The screen scale zooms the picture about the middle of the view.
double fittedScale(const double rect[4], double width, double height, double scale);

// Projects the drawn nodes with the eye shifted across by (shiftX, shiftY), the model-view
// matrix's translation x and y; false when nothing is drawn.
using ExtentAtShift = std::function<bool(double shiftX, double shiftY, ProjectedExtent& out)>;

// What a fit of the screen does to the camera: the screen scale that makes the drawn nodes fill
// 80 % of the view, and the shift across the eye that puts the middle of their window
// rectangle on the middle of the view.
struct ScreenFit {
    double screenScale = 1.0;
    double shiftX = 0.0;
    double shiftY = 0.0;
};

// The fit for the projection and viewport of view, made with the screen scale `scale`,
// searched from the shift (shiftX, shiftY). In an orthographic view every node moves alike with
// the shift, and one projection gives the fit; in a perspective one the nearer nodes move
// farther, so the shift is found pass by pass, to a hundredth of a pixel. The scale comes from
// the last projection. Nothing when nothing is drawn.
std::optional<ScreenFit> fitScreen(const ExtentAtShift& project, const GLViewState& view,
                                   double scale, double shiftX, double shiftY);

// A fit keeps the turn and the x and y shift of the model-view matrix and drops its depth.
void dropViewDepth(double modelview[16]);

// The rotation block of the model-view matrix becomes the view's; the shift stays.
void setStandardView(double modelview[16], StandardView view);

// The picture turns a quarter about the viewing axis; the shift stays.
void turnQuarter(double modelview[16], QuarterTurn direction);

// Model units per pixel: one over the larger window extent, x or y, of the points projected
// with the view.
double pixelScale(const GLViewState& view, const Point3<float>* points, int count);
