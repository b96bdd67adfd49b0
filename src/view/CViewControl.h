#pragma once

#include "numerics/Tuple3.h"
#include "view/GLViewState.h"
#include "view/GLViewTypes.h"

class CClipPlane;

// What the model view asks of the view control that shows it: its rendering context, the
// camera it keeps as plain numbers and a repaint. The Qt widget implements it; the model view
// itself holds no Qt type, so its camera steps run against any implementation, a display or not.
class CViewControl {
public:
    virtual ~CViewControl() = default;

    virtual bool isContextReady() const = 0;
    // Makes the control's context the current one.
    virtual void GLEnableCurrent() = 0;
    // The camera back to its start.
    virtual void init() = 0;
    virtual void Paint() = 0;
    virtual int viewWidth() const = 0;
    virtual int viewHeight() const = 0;

    virtual const double* getViewMatrix() const = 0;
    virtual void loadViewMatrix(const double m[16]) = 0;
    virtual const double* getProjectionMatrix() const = 0;
    // x, y, width and height, as glViewport took them.
    virtual const int* getViewport() const = 0;
    virtual Point3<float> getRotateCenter() const = 0;
    // The camera around the rotate centre, as the paint sets it up: projections made between
    // paints take it, so they need no rendering context and see the picture's own camera.
    GLViewState viewState() const {
        return {{getViewMatrix(), getProjectionMatrix(), getViewport()}, getRotateCenter()};
    }
    virtual void setRotateCenter(const Point3<float>& p) = 0;
    virtual void setViewPoint(const Point3<float>& p) = 0;
    virtual double getViewDistance() const = 0;
    virtual void setViewDistance(double d) = 0;
    virtual void setMovingDist(double d) = 0;
    virtual void setZbufDist(double d) = 0;
    virtual double getZbufDistance() const = 0;
    virtual double getFovy() const = 0;
    virtual GL_PROJECTION_MODE getProjectionMode() const = 0;
    virtual void setProjectionMode(GL_PROJECTION_MODE mode) = 0;
    virtual void setViewMode() = 0;
    virtual double getScreenScale() const = 0;
    virtual void setScreenScale(double s) = 0;
    // The view's pan taken back to the rotate centre.
    virtual void translateInitView() = 0;
    virtual CClipPlane& getClipPlanes() = 0;
};
