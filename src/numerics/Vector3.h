#pragma once

#include "numerics/Tuple3.h"

#include <cmath>

// Vector arithmetic on Tuple3, written out so that every result is evaluated in one fixed
// order (the geometric predicates promise bit-identical answers).
namespace vector3 {

template <class T> Tuple3<T> sub(const Tuple3<T>& a, const Tuple3<T>& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

template <class T> Tuple3<T> cross(const Tuple3<T>& a, const Tuple3<T>& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

template <class T> T dot(const Tuple3<T>& a, const Tuple3<T>& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

template <class T> T length(const Tuple3<T>& a) {
    return std::sqrt(dot(a, a));
}

} // namespace vector3
