#pragma once

class TVelmoraForm;

// The dialogs of the main window, made once at start after the about box (whose making gave the
// window its application object, which each dialog takes): the colour-bar dialog, the
// clip-plane window, the resize dialog, the make-contour window and a second clip-plane window.
// They belong to the window.
void createShellDialogs(TVelmoraForm& form);
