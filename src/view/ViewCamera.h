#pragma once

#include "numerics/CFloatBox.h"
#include "numerics/Tuple3.h"
#include "view/GLViewState.h"
#include "view/GLViewTypes.h"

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

// The centre, and a distance at which the box's diagonal fills the vertical angle of view.
CameraFit fitCamera(const CFloatBox& box, const Point3<float>& centroid, double fovyDegrees);

// What a fit of the screen does to the camera: the factor on the screen scale that makes the
// drawn nodes fill 80 % of the view, and the shift across the eye (the model-view matrix's
// translation x and y) that puts their middle on the middle of the view.
struct ScreenFit {
    double scaleFactor = 1.0;
    double shiftX = 0.0;
    double shiftY = 0.0;
};

// rect: the window rectangle of the drawn nodes (minimum x, minimum y, maximum x, maximum y) and
// centre: the window point of the view's centre, both projected with view; width and height:
// the view's size in pixels.
ScreenFit fitScreen(const GLViewState& view, const double rect[4], const double centre[2],
                    double width, double height);

// A fit keeps the turn and the x and y shift of the model-view matrix and drops its depth.
void dropViewDepth(double modelview[16]);

// The rotation block of the model-view matrix becomes the view's; the shift stays.
void setStandardView(double modelview[16], StandardView view);

// The picture turns a quarter about the viewing axis; the shift stays.
void turnQuarter(double modelview[16], QuarterTurn direction);

// Model units per pixel: one over the larger window extent, x or y, of the points projected
// with the view.
double pixelScale(const GLViewState& view, const Point3<float>* points, int count);
