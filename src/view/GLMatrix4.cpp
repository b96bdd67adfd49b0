/*
 * Plain column-major 4 x 4 arithmetic with no shared state: identity, product, cofactor inverse, a
 * left-multiplied translation, a right-multiplied axis rotation, and applying the rotation block
 * to a direction. rotate4 builds its matrix with setIdentity4, multiplies through multiply4 into a
 * scratch array and copies the result back into m. The scratch array is needed because multiply4's
 * output may alias neither input.
 */
#include "view/GLMatrix4.h"

#include "numerics/CMathTool.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

void setIdentity4(double m[16]) {
    // Indices 0, 5, 10 and 15 satisfy i % 5 == 0; they are the diagonal in either layout.
    for (int i = 0; i < 16; ++i)
        m[i] = (i % 5 == 0) ? 1.0 : 0.0;
}

void multiply4(const double a[16], const double b[16], double out[16]) {
    // Read row-major, a column-major array is the transpose: (a b)^T = b^T a^T.
    std::fill(out, out + 16, 0.0);
    CMathTool::multiplyMatrix4(b, a, out);
}

bool invertMatrix(const double m[16], double dst[16]) {
    // 2 x 2 minors of the upper two rows (s) and the lower two rows (c).
    const double s0 = m[0] * m[5] - m[1] * m[4];
    const double s1 = m[0] * m[9] - m[1] * m[8];
    const double s2 = m[0] * m[13] - m[1] * m[12];
    const double s3 = m[4] * m[9] - m[5] * m[8];
    const double s4 = m[4] * m[13] - m[5] * m[12];
    const double s5 = m[8] * m[13] - m[9] * m[12];
    const double c5 = m[10] * m[15] - m[11] * m[14];
    const double c4 = m[6] * m[15] - m[7] * m[14];
    const double c3 = m[6] * m[11] - m[7] * m[10];
    const double c2 = m[2] * m[15] - m[3] * m[14];
    const double c1 = m[2] * m[11] - m[3] * m[10];
    const double c0 = m[2] * m[7] - m[3] * m[6];
    // The determinant is the sum of products of complementary 2 x 2 minors. For the identity, s0 =
    // c5 = 1 and every other pair is 0, so det = 1.
    const double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // The test is an exact compare, so a nearly singular matrix still passes and gets very large
    // entries.
    if (det == 0.0)
        return false;
    const double k = 1.0 / det;
    // The result is built in a local array and copied only after every read of m, so dst may be
    // the same array as m.
    double r[16];
    // Each entry is a cofactor of m times 1 / det, placed at its transposed position (the
    // adjugate).
    r[0] = (m[5] * c5 - m[9] * c4 + m[13] * c3) * k;
    r[4] = (-m[4] * c5 + m[8] * c4 - m[12] * c3) * k;
    r[8] = (m[7] * s5 - m[11] * s4 + m[15] * s3) * k;
    r[12] = (-m[6] * s5 + m[10] * s4 - m[14] * s3) * k;
    r[1] = (-m[1] * c5 + m[9] * c2 - m[13] * c1) * k;
    r[5] = (m[0] * c5 - m[8] * c2 + m[12] * c1) * k;
    r[9] = (-m[3] * s5 + m[11] * s2 - m[15] * s1) * k;
    r[13] = (m[2] * s5 - m[10] * s2 + m[14] * s1) * k;
    r[2] = (m[1] * c4 - m[5] * c2 + m[13] * c0) * k;
    r[6] = (-m[0] * c4 + m[4] * c2 - m[12] * c0) * k;
    r[10] = (m[3] * s4 - m[7] * s2 + m[15] * s0) * k;
    r[14] = (-m[2] * s4 + m[6] * s2 - m[14] * s0) * k;
    r[3] = (-m[1] * c3 + m[5] * c1 - m[9] * c0) * k;
    r[7] = (m[0] * c3 - m[4] * c1 + m[8] * c0) * k;
    r[11] = (-m[3] * s3 + m[7] * s1 - m[11] * s0) * k;
    r[15] = (m[2] * s3 - m[6] * s1 + m[10] * s0) * k;
    std::memcpy(dst, r, sizeof r);
    return true;
}

void pretranslate4(double m[16], double x, double y, double z) {
    // Row i of the product gains the translation times the last row of m.
    for (int col = 0; col < 4; ++col) {
        // w is row 3 of this column. For an affine m only column 3 has w = 1, so the identity
        // moved by (x, y, z) ends with m[12..14] = x, y, z.
        const double w = m[4 * col + 3];
        m[4 * col + 0] += x * w;
        m[4 * col + 1] += y * w;
        m[4 * col + 2] += z * w;
    }
}

void rotate4(double m[16], float angle, float ax, float ay, float az) {
    const float mag = std::sqrt(ax * ax + ay * ay + az * az);
    // Written so that a NaN axis, too, leaves the camera as it was.
    if (!(mag > 1.0e-4F))
        return;
    const float x = ax / mag;
    const float y = ay / mag;
    const float z = az / mag;
    // Degrees are converted to radians in single precision, like the rest of the rotation.
    const float rad = angle * static_cast<float>(std::numbers::pi / 180.0);
    const float s = std::sin(rad);
    const float c = std::cos(rad);
    const float t = 1.0F - c;
    double r[16];
    setIdentity4(r);
    // Rotation matrix entries stored column-major, so r[1] is row 1 of column 0. For 90 degrees
    // about z, r[0] = 0 and r[1] = 1: the x axis turns onto y.
    r[0] = x * x * t + c;
    r[1] = y * x * t + z * s;
    r[2] = x * z * t - y * s;
    r[4] = x * y * t - z * s;
    r[5] = y * y * t + c;
    r[6] = y * z * t + x * s;
    r[8] = x * z * t + y * s;
    r[9] = y * z * t - x * s;
    r[10] = z * z * t + c;
    double out[16];
    // The product goes to a separate array because multiply4's output may not alias m.
    multiply4(m, r, out);
    std::memcpy(m, out, sizeof out);
}

void applyRotation3(const double m[16], const double v[3], double out[3]) {
    // Row `row` reads m[row], m[4 + row] and m[8 + row]. Column 3, the translation, is skipped.
    for (int row = 0; row < 3; ++row)
        out[row] = m[row] * v[0] + m[4 + row] * v[1] + m[8 + row] * v[2];
}
