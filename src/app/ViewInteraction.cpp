/*
 * Holds the state changes of the view's mouse modes. Each command method sets the interaction mode
 * and the button flags that the main window reads back into its controls. savedInteractionMode
 * holds the mode to return to after a pick toggle or a line selection. release steps through the
 * current mode and returns the actions the window must take for one button release.
 */
#include "app/ViewInteraction.h"

void ViewInteraction::arrow() {
    interactionMode = InteractionMode::navigation;
    // The pick flags are left alone, so a later pick toggle still sees its own check mark.
    zoomFrameButtonDown = false;
}

void ViewInteraction::startZoomFrame() {
    zoomFrameButtonDown = true;
    savedInteractionMode = InteractionMode::zoomFrame;
    interactionMode = InteractionMode::zoomFrame;
}

void ViewInteraction::endZoomFrame() {
    zoomFrameButtonDown = false;
    // Any other mode, such as pick, stays as it is when the zoom frame ends.
    if (interactionMode == InteractionMode::zoomFrame)
        interactionMode = InteractionMode::navigation;
}

bool ViewInteraction::togglePick() {
    // A pick toggle while the zoom-frame button is down leaves the pick check and the mode
    // unchanged.
    if (zoomFrameButtonDown) {
        pickButtonDown = false;
        return false;
    }
    pickChecked = !pickChecked;
    pickButtonDown = pickChecked;
    // The mode before the toggle is saved, whichever way the check goes.
    savedInteractionMode = interactionMode;
    if (pickChecked) {
        interactionMode = InteractionMode::pick;
        pickSubState = PickSubState::point;
    } else {
        interactionMode = InteractionMode::navigation;
    }
    return true;
}

void ViewInteraction::startLineSelection() {
    // Example: starting from navigation, the saved mode becomes navigation. The next release then
    // sets endLineSelection and returns the mode to navigation.
    savedInteractionMode = interactionMode;
    interactionMode = InteractionMode::pick;
    pickSubState = PickSubState::line;
}

// The three steps run one after the other, each on the state the step before left: the release
// that ends a zoom frame while pick is checked also picks.
ViewInteraction::Release ViewInteraction::release(bool leftButton) {
    Release release;
    if (interactionMode == InteractionMode::zoomFrame && leftButton) {
        release.zoomToFrame = true;
        release.endFrameSelection = true;
        if (pickChecked) {
            interactionMode = InteractionMode::pick;
            pickSubState = PickSubState::point;
        } else {
            interactionMode = InteractionMode::navigation;
        }
        zoomFrameButtonDown = false;
    }
    // The pick step runs on the state the zoom-frame step left. A release in pick mode with point
    // picking always asks for a pick at the point, on any button.
    if (interactionMode == InteractionMode::pick && pickSubState == PickSubState::point)
        release.pickAtPoint = true;
    if (interactionMode == InteractionMode::pick && pickSubState == PickSubState::line) {
        release.endLineSelection = true;
        interactionMode = savedInteractionMode;
    }
    return release;
}
