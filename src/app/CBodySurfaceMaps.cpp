#include "app/CBody.h"

// The surface-map reader keeps the last map's resolution and project; none is plugged into the
// factory yet, so its resolution is 0 and there is no project to work on. A slice pitch of 0
// gives no slice count: smoothing does nothing rather than divide by it.
void CBody::smoothing() {}

// Without a surface-map project there are no side maps to fit; the view is drawn again all the
// same, as after a fit.
void CBody::fitting() {
    repaint();
}
