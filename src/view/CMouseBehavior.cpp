#include "view/CMouseBehavior.h"

int CDefaultMouseBehavior::rightButtonDown(bool, bool, bool) {
    rightPressed = true;
    return 2;
}

int CDefaultMouseBehavior::leftButtonDown(bool, bool, bool) {
    leftPressed = true;
    return 1;
}

int CDefaultMouseBehavior::middleButtonDown(bool, bool, bool) {
    middlePressed = true;
    return 3;
}

int CDefaultMouseBehavior::rightButtonUp(bool, bool, bool) {
    rightPressed = false;
    return 0;
}

int CDefaultMouseBehavior::leftButtonUp(bool, bool, bool) {
    leftPressed = false;
    return 0;
}

int CDefaultMouseBehavior::middleButtonUp(bool, bool, bool) {
    middlePressed = false;
    return 0;
}

int CDefaultMouseBehavior::zoomSign() {
    return 1;
}

int CCatiaMouseBehavior::rightButtonDown(bool, bool, bool) {
    rightPressed = true;
    return 2;
}

int CCatiaMouseBehavior::leftButtonDown(bool, bool, bool) {
    leftPressed = true;
    return lockLeft ? 0 : 1;
}

int CCatiaMouseBehavior::middleButtonDown(bool, bool, bool) {
    middlePressed = true;
    return 0;
}

int CCatiaMouseBehavior::rightButtonUp(bool, bool, bool) {
    rightPressed = false;
    return 0;
}

int CCatiaMouseBehavior::leftButtonUp(bool, bool, bool) {
    leftPressed = false;
    return 0;
}

int CCatiaMouseBehavior::middleButtonUp(bool, bool, bool) {
    middlePressed = false;
    return rightPressed ? 3 : 0;
}

int CCatiaMouseBehavior::zoomSign() {
    return -1;
}
