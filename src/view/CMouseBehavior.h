#pragma once

#include "view/GLViewTypes.h"

// How the view control turns mouse buttons into a drag mode (0 none, 1 rotate, 2 pan,
// 3 zoom). The shift, control and alt states are passed along but neither scheme reads them.
class CMouseBehavior {
public:
    virtual ~CMouseBehavior() = default;

    virtual DragMode rightButtonDown(bool shift, bool control, bool alt) = 0;
    virtual DragMode leftButtonDown(bool shift, bool control, bool alt) = 0;
    virtual DragMode middleButtonDown(bool shift, bool control, bool alt) = 0;
    virtual DragMode rightButtonUp(bool shift, bool control, bool alt) = 0;
    virtual DragMode leftButtonUp(bool shift, bool control, bool alt) = 0;
    virtual DragMode middleButtonUp(bool shift, bool control, bool alt) = 0;
    // +1 or -1: the direction of a mouse zoom.
    virtual int zoomSign() = 0;

    bool leftPressed = false;
    bool rightPressed = false;
    bool middlePressed = false;
    bool lockLeft = false;
    bool lockRight = false;
    bool lockMiddle = false;
};

// Left rotates, right pans, middle zooms.
class CDefaultMouseBehavior : public CMouseBehavior {
public:
    DragMode rightButtonDown(bool shift, bool control, bool alt) override;
    DragMode leftButtonDown(bool shift, bool control, bool alt) override;
    DragMode middleButtonDown(bool shift, bool control, bool alt) override;
    DragMode rightButtonUp(bool shift, bool control, bool alt) override;
    DragMode leftButtonUp(bool shift, bool control, bool alt) override;
    DragMode middleButtonUp(bool shift, bool control, bool alt) override;
    int zoomSign() override;
};

// Right pans, left rotates unless locked, and releasing the middle button while the right one
// is held zooms, in the reverse direction, until the right one is released.
class CCatiaMouseBehavior : public CMouseBehavior {
public:
    DragMode rightButtonDown(bool shift, bool control, bool alt) override;
    DragMode leftButtonDown(bool shift, bool control, bool alt) override;
    DragMode middleButtonDown(bool shift, bool control, bool alt) override;
    DragMode rightButtonUp(bool shift, bool control, bool alt) override;
    DragMode leftButtonUp(bool shift, bool control, bool alt) override;
    DragMode middleButtonUp(bool shift, bool control, bool alt) override;
    int zoomSign() override;
};

enum MOUSE_BEHAVIOR_TYPE { mbtCatia = 0, mbtDefault = 1 };
