/*
 * Holds six clip planes as fixed normals plus movable points, turns each into a plane equation and
 * hands all six to OpenGL. The setters only store values, so apply must run again before a change
 * reaches the view.
 */
#include "view/CClipPlane.h"

#include <GL/gl.h>

CClipPlane::CClipPlane()
    : enabled{false, false, false, false, false, false}, normals{{1.0F, 0.0F, 0.0F},
                                                                 {-1.0F, 0.0F, 0.0F},
                                                                 {0.0F, 1.0F, 0.0F},
                                                                 {0.0F, -1.0F, 0.0F},
                                                                 {0.0F, 0.0F, 1.0F},
                                                                 {0.0F, 0.0F, -1.0F}} {}

bool CClipPlane::setPoint(unsigned i, const Point3<float>& p) {
    if (i >= count)
        return false;
    points[i] = p;
    return true;
}

bool CClipPlane::setEnabled(unsigned i, bool on) {
    if (i >= count)
        return false;
    enabled[i] = on;
    return true;
}

bool CClipPlane::getPlane(unsigned i, double eq[4]) const {
    if (i >= count)
        return false;
    const Point3<float>& n = normals[i];
    const Point3<float>& p = points[i];
    eq[0] = n.x;
    eq[1] = n.y;
    eq[2] = n.z;
    // For plane 1 (normal -1, 0, 0) through x = 5 this gives (-1, 0, 0, 5), which is non-negative
    // exactly where x <= 5.
    eq[3] = -(n.x * p.x + n.y * p.y + n.z * p.z);
    return true;
}

void CClipPlane::apply() const {
    for (unsigned i = 0; i < count; ++i) {
        double eq[4];
        getPlane(i, eq);
        // OpenGL guarantees at least six clip planes, so every index from 0 to 5 names a real
        // plane.
        const GLenum plane = GL_CLIP_PLANE0 + i;
        glClipPlane(plane, eq);
        if (enabled[i])
            glEnable(plane);
        else
            glDisable(plane);
    }
}
