/*
 * Fits a plane a x + b y + c to the differences v - ref by least squares and measures how v
 * correlates with ref before and after the fit. accumulate gathers the normal-equation sums and
 * the centred co-moments in two passes over the items. solvePlane builds the 3 x 3 normal system
 * and solves it through solveGauss. fit records correlationBefore, solves, stores the coefficients
 * only on success, then recomputes the correlation against the shifted reference.
 */
#include "numerics/CLeastSquaresPlane.h"

#include "numerics/CSquareArray.h"
#include "numerics/CVec.h"
#include "numerics/SolveGauss.h"

#include <cmath>

namespace {

// xx through y fill the normal matrix; xd, yd and d form its right side; vr, vv and rr are the
// centred co-moments of v and ref.
struct Sums {
    double xx = 0.0, xy = 0.0, x = 0.0, yy = 0.0, y = 0.0;
    double xd = 0.0, yd = 0.0, d = 0.0;
    double vr = 0.0, vv = 0.0, rr = 0.0;
};

// One pass in item order: the sums of the normal equations of d = v - ref and the
// co-moments of v and ref.
Sums accumulate(const std::vector<CLeastSquaresMethod::Item>& items) {
    // n must be non-zero; fit refuses empty items before this is reached.
    const double n = static_cast<double>(items.size());
    double sumV = 0.0, sumRef = 0.0;
    for (const CLeastSquaresMethod::Item& item : items) {
        sumV += item.v;
        sumRef += item.ref;
    }
    // The means come from a first pass, so the second pass sums centred products.
    const double meanV = sumV / n;
    const double meanRef = sumRef / n;
    Sums s;
    for (const CLeastSquaresMethod::Item& item : items) {
        const double d = item.v - item.ref;
        const double dv = item.v - meanV;
        const double dr = item.ref - meanRef;
        s.xx += item.x * item.x;
        s.xy += item.x * item.y;
        s.x += item.x;
        s.yy += item.y * item.y;
        s.y += item.y;
        s.xd += d * item.x;
        s.yd += d * item.y;
        s.d += d;
        s.vr += dv * dr;
        s.vv += dv * dv;
        s.rr += dr * dr;
    }
    return s;
}

// Pearson correlation. It is left unchanged when either variance is zero. With v = 2 ref, vr = 2
// rr and vv = 4 rr, giving 1.
void updateCorrelation(double vr, double vv, double rr, double& correlation) {
    if (vv != 0.0 && rr != 0.0) {
        correlation = vr / (std::sqrt(rr) * std::sqrt(vv));
    }
}

// These are the normal equations minimising the sum of (a x + b y + c - d)^2. The matrix and
// vector are addressed from 1.
bool solvePlane(const Sums& s, double n, double& a, double& b, double& c) {
    CSquareArray<double> normal;
    CVec<double> rhs;
    if (!normal.create(3, 3, 0.0) || !rhs.resize(3, 0.0)) {
        return false;
    }
    const double cells[3][3] = {{s.xx, s.xy, s.x}, {s.xy, s.yy, s.y}, {s.x, s.y, n}};
    for (std::uint32_t i = 0; i < 3; ++i) {
        for (std::uint32_t j = 0; j < 3; ++j) {
            normal.set(i + 1, j + 1, cells[i][j]);
        }
    }
    rhs.at(1) = s.xd;
    rhs.at(2) = s.yd;
    rhs.at(3) = s.d;
    // The solution is read back from rhs, and a false from solveGauss is passed on.
    if (!solveGauss(normal, rhs)) {
        return false;
    }
    a = rhs.at(1);
    b = rhs.at(2);
    c = rhs.at(3);
    // A non-finite coefficient fails the fit, although the solve itself succeeded.
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}

} // namespace

bool CLeastSquaresPlane::fit(double& outA, double& outB, double& outC) {
    if (items.empty()) {
        return false;
    }
    const double n = static_cast<double>(items.size());
    const Sums s = accumulate(items);
    // This runs before the solve, so a failed solve still leaves correlationBefore updated.
    updateCorrelation(s.vr, s.vv, s.rr, correlationBefore);

    double pa = 0.0, pb = 0.0, pc = 0.0;
    if (!solvePlane(s, n, pa, pb, pc)) {
        return false;
    }
    // The members and the outputs are written only after a successful solve.
    a = pa;
    b = pb;
    c = pc;
    outA = a;
    outB = b;
    outC = c;

    // The shifted reference is ref + a x + b y + c, and the after-correlation is taken between v
    // and it.
    double sumShifted = 0.0, sumV = 0.0;
    for (const Item& item : items) {
        sumShifted += a * item.x + item.ref + b * item.y + c;
        sumV += item.v;
    }
    const double meanShifted = sumShifted / n;
    const double meanV = sumV / n;
    double vr = 0.0, vv = 0.0, rr = 0.0;
    for (const Item& item : items) {
        const double dv = item.v - meanV;
        const double dr = (a * item.x + item.ref + b * item.y + c) - meanShifted;
        vr += dv * dr;
        vv += dv * dv;
        rr += dr * dr;
    }
    updateCorrelation(vr, vv, rr, correlationAfter);
    return true;
}
