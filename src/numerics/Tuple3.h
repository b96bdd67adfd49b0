#pragma once

// Three components x, y, z: the point and vector record of the model and the view.
template <class T> class Tuple3 {
public:
    Tuple3() = default;
    Tuple3(T x, T y, T z) : x(x), y(y), z(z) {}

    T x = 0;
    T y = 0;
    T z = 0;
};

template <class T> class Point3 : public Tuple3<T> {
public:
    using Tuple3<T>::Tuple3;
    Point3() = default;
    Point3(const Tuple3<T>& other) : Tuple3<T>(other) {}
};
