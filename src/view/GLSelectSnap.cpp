/*
 * selectEnd measures the drag's angle, snapAngle picks the nearest allowed direction, and the end
 * point is moved onto it.
 */
#include "view/GLSelectSnap.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double degree = std::numbers::pi / 180.0;
}

double snapAngle(double a) {
    struct Step {
        double below;
        double snapped;
    };
    // Each limit is the midpoint between two neighbouring snapped angles, so 40 becomes 45 and
    // 14.9 becomes 0.
    static constexpr Step steps[] = {{15.0, 0.0},   {37.5, 30.0},   {52.5, 45.0},   {75.0, 60.0},
                                     {105.0, 90.0}, {127.5, 120.0}, {142.5, 135.0}, {165.0, 150.0}};
    for (const Step& step : steps) {
        if (a < step.below)
            return step.snapped;
    }
    return 180.0;
}

bool selectEnd(int left, int top, int x, int y, bool snap, SelectPoint& end) {
    const int dx = x - left;
    const int dy = y - top;
    if (dx == 0 && dy == 0)
        return false;
    end = {x, y};
    if (!snap)
        return true;
    const double angle = std::atan2(static_cast<double>(dy), static_cast<double>(dx)) / degree;
    // The sign keeps the drag above or below the anchor after the absolute angle is snapped.
    const double sign = angle < 0.0 ? -1.0 : 1.0;
    const double s = snapAngle(std::abs(angle));
    const double t = std::tan(s * degree);
    // Near-horizontal snaps keep dx and recompute y. The others keep dy and recompute x, which
    // avoids tan 90. For dx 10, dy 3: 16.7 snaps to 30 and y moves by 5.
    if (s <= 45.0 || s >= 135.0)
        end.y = static_cast<int>(top + t * dx * sign);
    else
        end.x = static_cast<int>(left + std::abs(dy) / t);
    return true;
}
