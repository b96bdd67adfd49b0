/*
 * Walks the window's corner nodes once to fold them into a bounding rectangle, seeding all four
 * bounds from the first corner visited.
 */
#include "slurry/CCuttingWindow.h"

#include <algorithm>

bool getWindowBounds(CCuttingWindow& window, float rect[4]) {
    bool first = true;
    window.nodes.forEachNode([&](unsigned, CNode* node) {
        const float x = static_cast<float>(node->x);
        const float y = static_cast<float>(node->y);
        if (first) {
            rect[0] = rect[2] = x;
            rect[1] = rect[3] = y;
            first = false;
            return;
        }
        // Each later corner only widens the box: corners (1,5) then (3,2) give {1, 5, 3, 2}.
        rect[0] = std::min(rect[0], x);
        rect[1] = std::max(rect[1], y);
        rect[2] = std::max(rect[2], x);
        rect[3] = std::min(rect[3], y);
    });
    return !first;
}
