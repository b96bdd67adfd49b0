/*
 * Each button press or release sets or clears the pressed flag for that button and returns the
 * drag mode to start. A release ends the drag, except for the Catia middle release while the right
 * button is held.
 */
#include "view/CMouseBehavior.h"

DragMode CDefaultMouseBehavior::rightButtonDown(bool, bool, bool) {
    rightPressed = true;
    return DragMode::pan;
}

DragMode CDefaultMouseBehavior::leftButtonDown(bool, bool, bool) {
    leftPressed = true;
    return DragMode::rotate;
}

DragMode CDefaultMouseBehavior::middleButtonDown(bool, bool, bool) {
    middlePressed = true;
    return DragMode::zoom;
}

DragMode CDefaultMouseBehavior::rightButtonUp(bool, bool, bool) {
    rightPressed = false;
    return DragMode::none;
}

DragMode CDefaultMouseBehavior::leftButtonUp(bool, bool, bool) {
    leftPressed = false;
    return DragMode::none;
}

DragMode CDefaultMouseBehavior::middleButtonUp(bool, bool, bool) {
    middlePressed = false;
    return DragMode::none;
}

int CDefaultMouseBehavior::zoomSign() {
    return 1;
}

DragMode CCatiaMouseBehavior::rightButtonDown(bool, bool, bool) {
    rightPressed = true;
    return DragMode::pan;
}

DragMode CCatiaMouseBehavior::leftButtonDown(bool, bool, bool) {
    leftPressed = true;
    // A locked left button is still recorded as pressed but starts no drag.
    return lockLeft ? DragMode::none : DragMode::rotate;
}

DragMode CCatiaMouseBehavior::middleButtonDown(bool, bool, bool) {
    middlePressed = true;
    return DragMode::none;
}

DragMode CCatiaMouseBehavior::rightButtonUp(bool, bool, bool) {
    rightPressed = false;
    return DragMode::none;
}

DragMode CCatiaMouseBehavior::leftButtonUp(bool, bool, bool) {
    leftPressed = false;
    return DragMode::none;
}

DragMode CCatiaMouseBehavior::middleButtonUp(bool, bool, bool) {
    middlePressed = false;
    // Reads the flag that rightButtonDown sets and rightButtonUp clears.
    return rightPressed ? DragMode::zoom : DragMode::none;
}

int CCatiaMouseBehavior::zoomSign() {
    // Reverses the default scheme's zoom direction.
    return -1;
}
