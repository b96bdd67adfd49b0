#pragma once

#include "numerics/CFloatBox.h"
#include "numerics/Tuple3.h"
#include "view/CGLCompileVisitor.h"
#include "view/GLViewState.h"
#include "view/GLViewTypes.h"

class CComponentEntity;
class CElement;
class CModel;
class CViewControl;

// Puts a model into the view control: draws the entity tree through the compile visitor, sets
// up three lights, fits the camera to the model, places the clip planes from its bounds, turns
// the camera to the standard views and by quarter turns about the viewing axis, and measures
// how many model units one pixel covers.
//
// Make it once the view has its rendering context (the window is shown), and call initGL()
// again from the view's OnGLInit: a new context has none of the lights or drawing state.
class CModelView {
public:
    explicit CModelView(CViewControl* box);
    CModelView(const CModelView&) = delete;
    CModelView& operator=(const CModelView&) = delete;

    // The lights' colours and the drawing state in the current context.
    void initGL();
    void initView();
    // Centres the camera on the node centroid of the visible model and sets the view distance
    // and depth range from its size, which it returns, farther where a node would otherwise lie
    // behind the eye. A null, empty or wholly hidden model leaves the camera as it was and
    // gives 0.
    double fitView(CModel* m);
    // The same fit from the bounds and centroid that the model's last bound scan stored (a
    // load scans them), without walking the model again.
    double fitViewToBounds(const CModel& m);
    // Keeps the camera's turn, rotate centre, pan and scale, and holds the model's bounds in
    // front of the eye and inside the depth range: the range deepens, and the eye moves back
    // along its line of sight where a part of the model lies behind it or too near it.
    void holdInView(const CModel& m);
    // Directional lights from (s, s, s), (-s, s, s) and (0, -s, s) in the current eye space;
    // a size of 0 (nothing was fitted) keeps the lights where they were.
    void setLightPositions(double s);
    // Scales the view so that the drawn model fills 80 % of it, and pans it to the middle of
    // the view; nothing when no node is drawn.
    void fitScreen(CModel* m);
    // The whole tree, inside the view's paint.
    void draw(CModel* m);
    void setShowEdges(bool on);
    void setShowFaces(bool on);
    void setLighting(bool on);
    void setFaceCulling(bool front, bool back);
    void setClipPlanePosition(CModel* m, ClipPlane plane, double position);
    // The oblique view looks from the upper right.
    void setStandardView(StandardView view);
    // A quarter turn of the picture about the viewing axis (axis 2 only).
    void turnAboutZ(int axis, QuarterTurn direction);
    double computePixelScale();
    // The view's camera around its rotate centre (CViewControl::viewState); none without a
    // view.
    GLViewState viewState() const;
    // The model x and y under window point (x, y), y counted from the top.
    void screenToWorld(int x, int y, double* wx, double* wy);
    // Draws the component (or only the given element of it) over the picture in a repaint
    // of its own; the next repaint shows the picture without it. No pointer is kept.
    void drawEntityToFront(CComponentEntity* entity, CElement* element);

    static constexpr int referenceCount = 16;

    CViewControl* paintBox;
    CGLCompileVisitor compileVisitor;
    bool showEdges = false;
    bool showFaces = false;
    double pixelScale = 0.0;
    Point3<float> referencePoints[referenceCount];

private:
    // Makes the view's context current; false when the view has none yet.
    bool current();
    double fitTo(const CFloatBox& box, const Point3<float>& centroid);
    // The eye and depth range for the box; the projection is left to the caller. False when
    // both stay as they were.
    bool holdInView(const CFloatBox& box);
    void updateMode();

    double lightSize = 0.0;
    CComponentEntity* highlightEntity = nullptr;
    CElement* highlightElement = nullptr;
};
