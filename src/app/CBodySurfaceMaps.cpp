#include "app/CBody.h"
#include "app/CProject.h"
#include "model/tree/CModel.h"

void CBody::smoothing() {
    CModel* model = currentModel();
    if (model == nullptr)
        return;
    project->factory.surfaceMaps().smoothSeams(*model);
    // The contours of the heights are rebuilt from the smoothed values.
    setContourSubject(L"z");
}

void CBody::fitting() {
    project->factory.surfaceMaps().fitSides(currentModel());
    repaint();
}
