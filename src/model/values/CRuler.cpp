/*
 * Holds a scale's shown range and the coloured levels that tile it. setRange rounds a requested
 * range outward to a few significant digits and rebuilds the levels from it. valueToLevel maps a
 * value to a level, and the colour lookups go through it. rampColor supplies the level colours.
 */
#include "model/values/CRuler.h"

#include <cmath>
#include <utility>

CRuler::~CRuler() = default;

void CRuler::init(const std::wstring& newTitle, const std::wstring& newUnit, int newLocation) {
    // The levels are emptied but not rebuilt, and min and max are left as they were, so the scale
    // has no levels until setRange or setLevelCount runs.
    roundDigits = 1;
    levels.clear();
    levelCount = 20;
    scaleCount = 10;
    precision = 2;
    exponent = false;
    clamp = true;
    autoRange = true;
    active = false;
    title = newTitle;
    unitName = newUnit;
    location = newLocation;
    separate = false;
    requestMax = requestMin = 0.0;
    fixedRange = false;
}

int CRuler::roundingExponent(double x) const {
    // With roundDigits 1: x = 1234 gives e = 3 and k = -2, and x = 0.0456 gives e = -2 and k = 3.
    const auto e = static_cast<int>(std::floor(std::log10(static_cast<long double>(x))));
    return roundDigits - e;
}

// The scaling goes by an exact power of ten, multiplied or divided, never by an inexact 0.1, so
// that values that already have few digits, such as 1.0 or 9.0, stay where they are.
double CRuler::roundWith(double x, bool up) const {
    // Zero, negative values, NaN and infinity come back unchanged.
    if (!(x > 0.0) || std::isinf(x)) {
        return x;
    }
    const int k = roundingExponent(x);
    // Rounding up 1234 gives power 100, scaled 12.34, ceiling 13 and result 1300. Rounding up
    // 0.0456 gives power 1000, scaled 45.6, ceiling 46 and result 0.046.
    const long double power = std::pow(10.0L, static_cast<long double>(k < 0 ? -k : k));
    const long double scaled = k >= 0 ? x * power : x / power;
    const long double whole = up ? std::ceil(scaled) : std::floor(scaled);
    if (k >= 0) {
        return static_cast<double>(whole) / static_cast<double>(power);
    }
    return static_cast<double>(whole * power);
}

double CRuler::roundUp(double x) const {
    return roundWith(x, true);
}

double CRuler::roundDown(double x) const {
    return roundWith(x, false);
}

void CRuler::setRange(double newDataMin, double newDataMax, double newMin, double newMax) {
    dataMax = newDataMax;
    dataMin = newDataMin;
    requestMax = newMax;
    requestMin = newMin;
    // A NaN bound, or autoRange being off, leaves min and max as they were, but the levels are
    // still rebuilt.
    if (autoRange && !std::isnan(requestMax) && !std::isnan(requestMin)) {
        if (requestMax < requestMin) {
            std::swap(requestMax, requestMin);
        }
        if (requestMin >= 0.0) {
            max = roundUp(requestMax);
            min = roundDown(requestMin);
        } else if (requestMax >= 0.0) {
            max = roundUp(requestMax);
            min = -roundUp(-requestMin);
        } else {
            // When both bounds are negative, a requestMax of -1234 becomes -1200, which is toward
            // zero and so still outward for an upper bound.
            max = -roundDown(-requestMax);
            min = -roundUp(-requestMin);
        }
    }
    rebuildLevels();
}

void CRuler::rebuildLevels() {
    if (levelCount == 0) {
        return;
    }
    levels.assign(levelCount, CRulerUnit{});
    const double step = (max - min) / levelCount;
    const double span = max - min - step;
    for (unsigned i = 0; i < levelCount; ++i) {
        CRulerUnit& level = levels[i];
        if (!(step > 0.0)) {
            level.upper = level.lower = min;
            level.color = 0;
            continue;
        }
        level.upper = (i + 1) * step + min;
        level.lower = i * step + min;
        // One level has no span to spread over the ramp: it takes the ramp's start.
        int k = 0;
        if (levelCount > 1) {
            // Measures a level's midpoint from the first level's midpoint, over span, which is the
            // distance between the first and last midpoints. Level 0 gets 0 and the last level
            // gets 1024, which rampColor maps to red. With min 0, max 20 and 20 levels, level 10
            // gives (10.5 - 0.5) / 19 * 1024, which is 538.
            k = static_cast<int>(((level.upper + level.lower) / 2 - min - step / 2) / span * 1024);
        }
        level.color = rampColor(k, 0);
    }
}

void CRuler::setLevelCount(unsigned n) {
    levelCount = n == 0 ? 1 : n;
    rebuildLevels();
}

const CRulerUnit* CRuler::getLevel(unsigned i) const {
    return i < levels.size() ? &levels[i] : nullptr;
}

bool CRuler::getLevelColor(unsigned i, COLORREF& color) const {
    // levelCount is public and can differ from the size of levels until the next rebuild, so both
    // are checked.
    if (i >= levelCount || i >= levels.size()) {
        return false;
    }
    color = levels[i].color;
    return true;
}

bool CRuler::valueToLevel(double value, unsigned& index) const {
    if (levelCount == 0) {
        return false;
    }
    const unsigned top = levelCount - 1;
    if (std::isnan(value)) {
        index = 0;
    } else if (value < min) {
        if (!clamp) {
            return false;
        }
        index = 0;
    } else if (value > max) {
        if (!clamp) {
            return false;
        }
        index = top;
    } else if (value == max) {
        index = top;
    } else if (max - min == 0.0) {
        index = 0;
    } else {
        // A value just below max can round up to levelCount.
        const double position = levelPosition(value);
        index = position >= top ? top : static_cast<unsigned>(position);
    }
    return true;
}

const CRulerUnit* CRuler::getLevelOf(double value) const {
    unsigned index = 0;
    return valueToLevel(value, index) ? getLevel(index) : nullptr;
}

bool CRuler::getValueColor(double value, COLORREF& color) const {
    const CRulerUnit* level = getLevelOf(value);
    if (level == nullptr) {
        return false;
    }
    color = level->color;
    return true;
}

COLORREF CRuler::rampColor(int index, COLORREF fallback) {
    if (index < 0) {
        return fallback;
    }
    if (index >= 1024) {
        return makeColorRef(255, 0, 0);
    }
    // Each quarter of the ramp moves one channel: green rises, then blue falls, then red rises,
    // then green falls. For example, index 300 gives t = 44 in the second quarter, which is colour
    // (0, 255, 211).
    const auto t = static_cast<std::uint8_t>(index % 256);
    const auto rising = t;
    const auto falling = static_cast<std::uint8_t>(255 - t);
    switch (index / 256) {
    case 0:
        return makeColorRef(0, rising, 255);
    case 1:
        return makeColorRef(0, 255, falling);
    case 2:
        return makeColorRef(rising, 255, 0);
    default:
        return makeColorRef(255, falling, 0);
    }
}
