/*
 * Turns a groove's stored point into its segment ends for the group's end-point mode, with the
 * group's and the groove's angles added and the group's length applied.
 */
#include "conditions/CMizoGroup.h"

#include <cmath>

void CMizoGroup::getMizoEndPoints(const CMizoGroup& group, const CMizo& groove, double& startX,
                                  double& startY, double& endX, double& endY) {
    const double a = group.angle + groove.angle;
    // With a total angle of 0, a length of 2 and a groove at (1, 1), mode 0 gives (-1, 1) to (3,
    // 1) and mode 1 gives (1, 1) to (3, 1).
    const double c = std::cos(a) * group.length;
    const double s = std::sin(a) * group.length;
    switch (group.mode) {
    case centreMode:
        startX = groove.x - c;
        startY = groove.y - s;
        endX = groove.x + c;
        endY = groove.y + s;
        break;
    case startAndLengthMode:
        startX = groove.x;
        startY = groove.y;
        endX = groove.x + c;
        endY = groove.y + s;
        break;
    case startAndEndMode:
        startX = groove.x;
        startY = groove.y;
        endX = groove.endX;
        endY = groove.endY;
        break;
    default:
        break;
    }
}
