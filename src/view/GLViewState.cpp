#include "view/GLViewState.h"

#include <GL/gl.h>
#include <GL/glu.h>

void GLViewState::push() {
    glPushMatrix();
    glTranslatef(-centre.x, -centre.y, -centre.z);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
}

void GLViewState::pop() {
    glPopMatrix();
}

void GLViewState::project(const Point3<double>& p, double* wx, double* wy, double* wz) const {
    gluProject(p.x, p.y, p.z, modelview, projection, viewport, wx, wy, wz);
}

void GLViewState::unProject(Point3<float>* out, double wx, double wy, double wz) const {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    gluUnProject(wx, wy, wz, modelview, projection, viewport, &x, &y, &z);
    out->x = static_cast<float>(x);
    out->y = static_cast<float>(y);
    out->z = static_cast<float>(z);
}
