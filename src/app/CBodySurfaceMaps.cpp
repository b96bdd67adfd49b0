#include "app/CBody.h"
#include "app/CProject.h"
#include "model/CModel.h"

void CBody::smoothing() {
    CModel* model = currentModel();
    if (model == nullptr)
        return;
    project->factory.surfaceMaps().smoothSeams(*model);
    repaint();
}

void CBody::fitting() {
    project->factory.surfaceMaps().fitSides(currentModel());
    repaint();
}
