#include "conditions/CVariousModelSequencer.h"

#include "foundation/CPostMessage.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"

// Every section search starts where the last read left the file; the material read does
// not rewind, so only mesh blocks after the materials are read. A failing block does not
// stop the scan, but the file fails.
bool CVariousModelSequencer::read() {
    if (!readSolver()) {
        messageSink->println(L"Error : failure to read <solver>");
        return false;
    }
    if (!readThermalConditions() || !readMechanicalConditions()) {
        return false;
    }
    if (!readMaterial()) {
        messageSink->println(L"Error : failure to read <material>");
        return false;
    }
    if (model->componentGroup == nullptr) {
        return false;
    }
    CComponentEntity* field = model->getFieldComponent();
    if (!readMeshBlocks()) {
        return false;
    }
    refuseMissingNodeReferences();
    assignElementParts(field);
    return true;
}
