/*
 * Marks the grid cells covered by a range of a pad's grooves, each shifted by an offset. setup
 * stores the grooves, the grid, the offset, the group angle, the range and the sweep mode. run
 * then takes each groove, picks the axis its direction runs closer to, and steps along that axis,
 * marking every cell between the groove's two side lines.
 */
#include "conditions/CMizoGroupWorker.h"

#include "conditions/CMizoMarkingGrid.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr double pi = std::numbers::pi;

// A direction reduced to [0, pi) and to [0, 2 pi), with its slope and inverse slope.
struct Direction {
    // With a = -pi/4, half is 3pi/4 and full is 7pi/4. The slope grows without bound near pi/2,
    // where run uses inverseSlope instead.
    explicit Direction(double a)
        : half(std::fabs(a - std::floor(a / pi) * pi)),
          full(std::fabs(a - std::floor(a / (2.0 * pi)) * 2.0 * pi)),
          slope(std::sin(a) / std::cos(a)), inverseSlope(std::cos(a) / std::sin(a)) {}

    double half;
    double full;
    double slope;
    double inverseSlope;
};

// One axis of the grid: divisions per unit length, division size, division count and the
// sweep limit.
struct Axis {
    double perUnit;
    double step;
    std::uint32_t count;
    std::uint32_t limit;
};

// A groove seen along the swept axis: coordinates are (along, across).
struct Sweep {
    Axis along;
    Axis across;
    bool alongIsX;
    double slope; // change across per unit along
    // True when the groove runs towards lower along values, so mode 1 sweeps back to 0.
    bool pointsBack;
    double point;
    double end;
    double side1[2];
    double side2[2];
};

// Clamped to [0, limit] before truncation, so that no value (NaN included) leaves the grid.
std::uint32_t boundIndex(double value, std::uint32_t limit) {
    // With a limit of 10, -3 gives 0, 4.9 gives 4 and 12.7 gives 10.
    if (!(value > 0.0)) {
        return 0;
    }
    return value >= limit ? limit : static_cast<std::uint32_t>(value);
}

void markAcross(CMizoMarkingGrid& grid, const Sweep& s, std::uint32_t j, double low, double high) {
    // The test is negated so that a NaN bound marks nothing.
    if (!(low <= high)) {
        return;
    }
    // The cells whose index lies in [low, high] are marked, held to 0..count. A low of 2.3 and a
    // high of 5.8 mark cells 3, 4 and 5.
    const double firstIndex = std::max(std::ceil(low), 0.0);
    const double lastIndex = std::min(std::floor(high), static_cast<double>(s.across.count));
    for (double r = firstIndex; r <= lastIndex; ++r) {
        const auto k = static_cast<std::uint32_t>(r);
        (s.alongIsX ? grid.mark(k, j) : grid.mark(j, k)) = 1;
    }
}

void sweep(CMizoMarkingGrid& grid, const Sweep& s, std::int32_t mode) {
    double lo = 0.0;
    double hi = s.along.limit;
    // Mode 0 sweeps the whole along range. Mode 1 sweeps from the groove point to one edge, and
    // mode 2 from the point to the end point, both in grid units.
    if (mode > 0) {
        lo = s.point * s.along.perUnit;
        if (mode == 1) {
            hi = s.pointsBack ? 0.0 : s.along.limit;
        } else {
            hi = s.end * s.along.perUnit;
        }
    }
    if (lo > hi) {
        std::swap(lo, hi);
    }
    const std::uint32_t from = boundIndex(lo, s.along.limit);
    // Capped at count + 1, so along indices stay within 0..count.
    const std::uint32_t to = std::min(boundIndex(hi, s.along.limit), s.along.count + 1);
    for (std::uint32_t j = from; j < to; ++j) {
        const double c = j * s.along.step;
        // The across coordinate of each side line at c. A slope of 0.5, a side point of (2, 1) and
        // c = 4 give 2.
        const double a = (c - s.side1[0]) * s.slope + s.side1[1];
        const double b = (c - s.side2[0]) * s.slope + s.side2[1];
        markAcross(grid, s, j, std::min(a, b) * s.across.perUnit,
                   std::max(a, b) * s.across.perUnit);
    }
}

} // namespace

CMizoGroupWorker::CMizoGroupWorker(bool noThread) : CThread(noThread) {
    // With a null grid and null grooves, run returns at once until setup is called again.
    setup(nullptr, nullptr, 0.0, 0.0, 0.0, 0, 0, 1);
}

CMizoGroupWorker::~CMizoGroupWorker() {
    join();
}

void CMizoGroupWorker::setup(const std::vector<CMizo>* mizos, CMizoMarkingGrid* grid, double x,
                             double y, double direction, std::uint32_t from, std::uint32_t to,
                             std::int32_t sweepMode) {
    grooves = mizos;
    target = grid;
    offsetX = x;
    offsetY = y;
    angle = direction;
    first = from;
    last = to;
    mode = sweepMode;
}

std::uint32_t CMizoGroupWorker::run() {
    if (grooves == nullptr || target == nullptr) {
        return 0;
    }
    CMizoMarkingGrid& grid = *target;
    if (!(grid.width > 0.0 && grid.height > 0.0) || grid.columns == 0 || grid.rows == 0) {
        return 0;
    }
    const Axis x{grid.columns / grid.width, grid.width / grid.columns, grid.columns,
                 grid.columnLimit};
    const Axis y{grid.rows / grid.height, grid.height / grid.rows, grid.rows, grid.rowLimit};
    const Direction base(angle);
    // The range end is held to the list's size, so a first past it marks nothing.
    const std::uint32_t end =
        static_cast<std::uint32_t>(std::min<std::size_t>(last, grooves->size()));
    for (std::uint32_t i = first; i < end; ++i) {
        const CMizo& g = (*grooves)[i];
        const Direction d = g.angle != 0.0 ? Direction(angle + g.angle) : base;
        const double p1[2] = {g.side1X + offsetX, g.side1Y + offsetY};
        const double p2[2] = {g.side2X + offsetX, g.side2Y + offsetY};
        // A direction within 45 degrees of the x axis is swept along x with slope dy/dx. Any other
        // is swept along y with dx/dy and swapped coordinates, so the slope used never exceeds 1
        // in size. An angle of 0.1 sweeps along x.
        if (d.half < pi / 4.0 || d.half > 3.0 * pi / 4.0) {
            sweep(grid,
                  Sweep{x,
                        y,
                        true,
                        d.slope,
                        pi / 2.0 <= d.full && d.full < 3.0 * pi / 2.0,
                        g.x + offsetX,
                        g.endX + offsetX,
                        {p1[0], p1[1]},
                        {p2[0], p2[1]}},
                  mode);
        } else {
            sweep(grid,
                  Sweep{y,
                        x,
                        false,
                        d.inverseSlope,
                        pi <= d.full && d.full < 2.0 * pi,
                        g.y + offsetY,
                        g.endY + offsetY,
                        {p1[1], p1[0]},
                        {p2[1], p2[0]}},
                  mode);
        }
    }
    return 0;
}
