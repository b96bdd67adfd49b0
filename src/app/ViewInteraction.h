#pragma once

#include "view/GLViewTypes.h"

// How mouse releases over the view are read: normal navigation, a zoom frame, pick and inspect,
// or a line selection. A plain state machine that the main window drives: each event changes
// the state and says what the window must do; the window sets its controls from the state.
class ViewInteraction {
public:
    // What is picked in pick mode.
    enum class PickSubState : int { none = 0, point = 1, line = 4 };

    // What a released mouse button asks of the window, in this order.
    struct Release {
        bool zoomToFrame = false;       // zoom to the view's selection rectangle...
        bool endFrameSelection = false; // ...then render normally again
        bool pickAtPoint = false;       // pick and inspect at the release point
        bool endLineSelection = false;  // render normally again
    };

    // The arrow button: back to navigation; the pick check mark stays.
    void arrow();
    // The zoom-frame command: the view's rectangle selection goes on.
    void startZoomFrame();
    // Zoom-frame mode ends (the open command): only zoom-frame mode goes back to navigation.
    void endZoomFrame();
    // The pick-and-inspect command. False, with nothing changed but the pick button released,
    // while the zoom-frame button is down.
    bool togglePick();
    // The line selection begins: the view's line selection goes on.
    void startLineSelection();
    Release release(bool leftButton);

    InteractionMode interactionMode = InteractionMode::navigation;
    InteractionMode savedInteractionMode = InteractionMode::none;
    PickSubState pickSubState = PickSubState::none;
    // The controls: the grouped arrow and zoom-frame buttons (the arrow is down when the
    // zoom-frame button is up), the pick menu item's check mark and the pick button.
    bool zoomFrameButtonDown = false;
    bool pickChecked = false;
    bool pickButtonDown = false;
};

// The view's zoom steps for one wheel event: a fifth of the delta, truncated toward zero.
constexpr int wheelZoomSteps(int wheelDelta) {
    return wheelDelta / 5;
}
