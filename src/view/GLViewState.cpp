/*
 * Holds the camera as plain arrays and projects through them with gluProject and gluUnProject, so
 * results depend only on the stored matrices. The constructor copies the view's arrays and folds
 * the centre shift into the model-view. current reads the arrays from GL instead and leaves the
 * centre at its default.
 */
#include "view/GLViewState.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <algorithm>

GLViewState::GLViewState(const CameraMatrices& camera, const Point3<float>& centre)
    : centre(centre) {
    std::copy(camera.modelview, camera.modelview + 16, modelview);
    std::copy(camera.projection, camera.projection + 16, projection);
    std::copy(camera.viewport, camera.viewport + 4, viewport);
    // The model-view matrix times a shift by -centre.
    for (int row = 0; row < 4; ++row)
        modelview[12 + row] -= modelview[row] * centre.x + modelview[4 + row] * centre.y +
                               modelview[8 + row] * centre.z;
}

GLViewState GLViewState::current() {
    GLViewState state;
    // Reads whatever context is current, so it needs one.
    glGetDoublev(GL_MODELVIEW_MATRIX, state.modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, state.projection);
    glGetIntegerv(GL_VIEWPORT, state.viewport);
    return state;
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

double GLViewState::clipW(const Point3<double>& p) const {
    double eye[4];
    for (int row = 0; row < 4; ++row)
        eye[row] = modelview[row] * p.x + modelview[4 + row] * p.y + modelview[8 + row] * p.z +
                   modelview[12 + row];
    // Row 3 of the projection. For the frustum that row is (0, 0, -1, 0), so w = -z_eye; for
    // glOrtho it is (0, 0, 0, 1), so w = 1.
    return projection[3] * eye[0] + projection[7] * eye[1] + projection[11] * eye[2] +
           projection[15] * eye[3];
}
