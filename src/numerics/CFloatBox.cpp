/*
 * Keeps six bounds that the class does not order by itself: set and the constructor store them as
 * given, normalize swaps any inverted pair, and merge and extendPoint only widen the box. Sizes
 * use absolute differences, so an inverted box still reports a positive size.
 */
#include "numerics/CFloatBox.h"

#include <cmath>
#include <utility>

CFloatBox::CFloatBox(double xmin, double ymin, double zmin, double xmax, double ymax, double zmax) {
    set(xmin, ymin, zmin, xmax, ymax, zmax);
}

void CFloatBox::set(double x0, double y0, double z0, double x1, double y1, double z1) {
    xmin = x0;
    ymin = y0;
    zmin = z0;
    xmax = x1;
    ymax = y1;
    zmax = z1;
}

double CFloatBox::sizeX() const {
    return std::fabs(xmax - xmin);
}
double CFloatBox::sizeY() const {
    return std::fabs(ymax - ymin);
}
double CFloatBox::sizeZ() const {
    return std::fabs(zmax - zmin);
}

double CFloatBox::diagonal() const {
    const double sx = sizeX();
    const double sy = sizeY();
    const double sz = sizeZ();
    // A box with sizes 3, 4 and 12 has diagonal sqrt(9 + 16 + 144) = 13.
    return std::sqrt(sx * sx + sy * sy + sz * sz);
}

CFloatBox CFloatBox::merge(const CFloatBox& box) {
    // Each bound moves only outward, so merging a box that lies inside this one changes nothing.
    if (box.xmin < xmin) {
        xmin = box.xmin;
    }
    if (box.ymin < ymin) {
        ymin = box.ymin;
    }
    if (box.zmin < zmin) {
        zmin = box.zmin;
    }
    if (box.xmax > xmax) {
        xmax = box.xmax;
    }
    if (box.ymax > ymax) {
        ymax = box.ymax;
    }
    if (box.zmax > zmax) {
        zmax = box.zmax;
    }
    return *this;
}

void CFloatBox::normalize() {
    if (xmin > xmax) {
        std::swap(xmin, xmax);
    }
    if (ymin > ymax) {
        std::swap(ymin, ymax);
    }
    if (zmin > zmax) {
        std::swap(zmin, zmax);
    }
}

bool CFloatBox::intersects(const CFloatBox& box) const {
    // Two boxes overlap unless one lies wholly beyond the other on some axis.
    return !(box.xmax < xmin || xmax < box.xmin || box.ymax < ymin || ymax < box.ymin ||
             box.zmax < zmin || zmax < box.zmin);
}

// Written as inclusive tests so that a NaN coordinate fails every one of them.
bool CFloatBox::containsPoint(double x, double y, double z) const {
    return xmin <= x && x <= xmax && ymin <= y && y <= ymax && zmin <= z && z <= zmax;
}

// The x axis tests the minimum first, y and z the maximum first; on an inverted box
// that order decides which bound moves, and callers' stored boxes depend on it.
void CFloatBox::extendPoint(double x, double y, double z) {
    if (x < xmin) {
        xmin = x;
    } else if (x > xmax) {
        xmax = x;
    }
    if (y > ymax) {
        ymax = y;
    } else if (y < ymin) {
        ymin = y;
    }
    if (z > zmax) {
        zmax = z;
    } else if (z < zmin) {
        zmin = z;
    }
}

bool CFloatBox::cornerPoint(int index, double& x, double& y, double& z) const {
    if (index < 0 || index > 7) {
        return false;
    }
    // Corners 1, 2, 5 and 6 take xmax, and corners 2, 3, 6 and 7 take ymax; index 6 gives (xmax,
    // ymax, zmax) and index 3 gives (xmin, ymax, zmin).
    const bool upperX = index == 1 || index == 2 || index == 5 || index == 6;
    const bool upperY = index == 2 || index == 3 || index == 6 || index == 7;
    x = upperX ? xmax : xmin;
    y = upperY ? ymax : ymin;
    z = index >= 4 ? zmax : zmin;
    return true;
}
