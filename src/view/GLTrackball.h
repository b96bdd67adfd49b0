#pragma once

// The virtual trackball of the view's rotation drag and the 3-vector helpers it is built from.
// Vectors are 3 doubles.

void vzero(double v[3]);
void vset(double v[3], double x, double y, double z);
void vsub(const double a[3], const double b[3], double out[3]);
void vcopy(const double src[3], double dst[3]);
void vcross(const double a[3], const double b[3], double out[3]);
double vlength(const double v[3]);
void vscale(double v[3], double s);
void vnormal(double v[3]);
double vdot(const double a[3], const double b[3]);
void vadd(const double a[3], const double b[3], double out[3]);

// z of the point (x, y) lifted onto a sphere of radius r, or onto a hyperbolic sheet away from
// the centre, so that a drag past the sphere's rim still turns smoothly.
double tbProjectToSphere(double r, double x, double y);

// q := the quaternion (x, y, z, w) turning by phi radians about axis a.
void axisToQuat(double a[3], double phi, double q[4]);

// q := the rotation that drags p1 to p2 on a trackball of radius size; both points lie in
// [-1, 1] x [-1, 1]. Equal points give the identity (0, 0, 0, 1).
void trackball(double q[4], double p1x, double p1y, double p2x, double p2y, double size);
