#pragma once

// 4 x 4 matrices as OpenGL keeps them: 16 doubles, column-major (element 4 * column + row).
// The view control computes its camera steps on copies of the GL matrices with these and loads
// the result back, so the steps are the same with or without a rendering context.

void setIdentity4(double m[16]);

// out := a * b in OpenGL's sense (b is applied to a vertex first). out may alias neither.
void multiply4(const double a[16], const double b[16], double out[16]);

// The full inverse by cofactors. When the determinant is exactly 0 nothing is written and the
// answer is false.
bool invertMatrix(const double src[16], double dst[16]);

// m := translation(x, y, z) * m: the move happens in the space m maps into.
void pretranslate4(double m[16], double x, double y, double z);

// m := m * rotation(angle degrees about axis), the rotation glRotatef builds, in single
// precision. An axis shorter than 1e-4 (or not a number) leaves m unchanged.
void rotate4(double m[16], float angle, float ax, float ay, float az);

// out := the upper-left 3 x 3 block of m applied to v (a direction, no translation).
void applyRotation3(const double m[16], const double v[3], double out[3]);
