#include "app/ViewInteraction.h"

void ViewInteraction::arrow() {
    interactionMode = navigation;
    zoomFrameButtonDown = false;
}

void ViewInteraction::startZoomFrame() {
    zoomFrameButtonDown = true;
    savedInteractionMode = zoomFrame;
    interactionMode = zoomFrame;
}

void ViewInteraction::endZoomFrame() {
    zoomFrameButtonDown = false;
    if (interactionMode == zoomFrame)
        interactionMode = navigation;
}

bool ViewInteraction::togglePick() {
    if (zoomFrameButtonDown) {
        pickButtonDown = false;
        return false;
    }
    pickChecked = !pickChecked;
    pickButtonDown = pickChecked;
    savedInteractionMode = interactionMode;
    if (pickChecked) {
        interactionMode = pick;
        pickSubState = pointPick;
    } else {
        interactionMode = navigation;
    }
    return true;
}

void ViewInteraction::startLineSelection() {
    savedInteractionMode = interactionMode;
    interactionMode = pick;
    pickSubState = lineSelection;
}

// The three steps run one after the other, each on the state the step before left: the release
// that ends a zoom frame while pick is checked also picks.
ViewInteraction::Release ViewInteraction::release(bool leftButton) {
    Release release;
    if (interactionMode == zoomFrame && leftButton) {
        release.zoomToFrame = true;
        release.endFrameSelection = true;
        if (pickChecked) {
            interactionMode = pick;
            pickSubState = pointPick;
        } else {
            interactionMode = navigation;
        }
        zoomFrameButtonDown = false;
    }
    if (interactionMode == pick && pickSubState == pointPick)
        release.pickAtPoint = true;
    if (interactionMode == pick && pickSubState == lineSelection) {
        release.endLineSelection = true;
        interactionMode = savedInteractionMode;
    }
    return release;
}
