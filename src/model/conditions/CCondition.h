#pragma once

#include "model/conditions/CBCItem.h"
#include "model/conditions/CConditionSet.h"
#include "model/conditions/CSolverSetting.h"

#include <string>

// A model's simulation set-up as a condition file describes it. Members are destroyed in
// the reverse of their order: the sets from the fluid inlets back to the materials, then the
// solver setting, then the mesh name.
class CCondition {
public:
    double referenceTemperature = 293.0;
    double pipeFrictionCoefficient = 0.0;
    std::wstring meshName;
    CSolverSetting solverSetting;
    CConditionSet<CMaterial, 1> materials;
    CConditionSet<CShapeExtra, 1> shapeExtras;
    CConditionSet<CBCThermalNode, 0> thermalNodeConditions;
    CConditionSet<CBCThermalElem, 1> thermalElementConditions;
    CConditionSet<CBCMechanicalNode, 0> mechanicalNodeConditions;
    CConditionSet<CBCMechanicalElem, 1> mechanicalElementConditions;
    CConditionSet<CBCFixed, 0> fixedNodeConditions;
    CConditionSet<CBCFluidNode, 2> fluidNodeConditions;
};
