/*
 * Creates the main window's dialogs, each parented to the window and given the window's body, then
 * hands three of them to the window.
 */
#include "app/ShellDialogs.h"

#include "app/TClipPlaneForm.h"
#include "app/TColorBarDialog.h"
#include "app/TFMMakeContour.h"
#include "app/TResizeDialog.h"
#include "app/TVelmoraForm.h"

void createShellDialogs(TVelmoraForm& form) {
    CBody* body = form.getBody();
    auto* colorBar = new TColorBarDialog(&form, body);
    new TClipPlaneForm(&form, body);
    auto* resize = new TResizeDialog(&form, body);
    auto* makeContour = new TFMMakeContour(&form, body);
    new TClipPlaneForm(&form, body);
    form.setDialogs(colorBar, resize, makeContour);
}
