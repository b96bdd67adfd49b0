#pragma once

// The geometric tolerance is 1e-6 held at float precision and widened to double,
// not the double 1e-6; comparisons against it are strict.
constexpr double EPS = static_cast<double>(1e-6f);
constexpr double EPS2 = EPS * EPS;
