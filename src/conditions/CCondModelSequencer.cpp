/*
 * Reads the solver settings and mesh blocks of a condition file into the borrowed model, posting
 * each missing or bad value through messageSink. readSolver finds the <solver> section, fills the
 * solver setting through readSolverKeys, records the mesh name, then rewinds so the next section
 * search starts at the first line. readMeshBlocks walks the lines after the reader's position and
 * passes each block to its reader, collecting repeated ids to report once at the end.
 * assignElementParts runs once the parts exist, stamping part ids on elements and gathering the
 * elements of the set dimension.
 */
#include "conditions/CCondModelSequencer.h"

#include "foundation/CPostMessage.h"
#include "foundation/CStaticMethod.h"
#include "foundation/CStringList.h"
#include "foundation/CTextFileReader.h"
#include "model/mesh/CElementSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"

namespace {

// Returns false so that a caller can end with return reportMissing(...); each byte of the key is
// widened on its own.
bool reportMissing(const std::string& what) {
    messageSink->println(L"Error : Cannot read " + std::wstring(what.begin(), what.end()) + L".");
    return false;
}

// Point elements belong to no dimension.
bool hasDimension(const CElement& element, unsigned dimension) {
    switch (dimension) {
    case 1:
        return element.isLine();
    case 2:
        return element.isFace();
    case 3:
        return element.isSolid();
    default:
        return false;
    }
}

} // namespace

int CCondModelSequencer::solverType() const {
    // With no model this gives 0, the value that readSolverKeys treats as an unknown type.
    return model != nullptr ? model->condition.solverSetting.solverType : 0;
}

bool CCondModelSequencer::readSolver() {
    if (model == nullptr) {
        return false;
    }
    CStringList section;
    if (!reader->readSection("<solver>", "</solver>", &section) || !readSolverKeys(section)) {
        return false;
    }
    std::string mesh;
    // The mesh key is optional; without it meshName keeps its earlier value.
    if (section.getValue("mesh", mesh)) {
        const std::wstring meshName = CStaticMethod::multiByteToWide(mesh.c_str());
        messageSink->println(L"");
        messageSink->println(L"Mesh : " + meshName);
        messageSink->println(L"");
        model->condition.meshName = meshName;
    }
    reader->rewind();
    return true;
}

// Keys are read in a fixed order; the first required key that is missing ends the read,
// with the values stored before it kept.
bool CCondModelSequencer::readSolverKeys(CStringList& section) {
    CSolverSetting& setting = model->condition.solverSetting;
    std::string type;
    if (!section.getValue("solver_type", type)) {
        return reportMissing("solver type");
    }
    if (setting.findSolverType(type) == 0) {
        messageSink->println(L"Error : Unknown solver type.");
        return false;
    }
    // Pointer-to-member pairs let one loop fill fields of one type; a missing key names itself,
    // e.g. "Error : Cannot read max_iteration.".
    for (const auto& [key, field] :
         {std::pair{"dimension", &CSolverSetting::dimension},
          std::pair{"max_iteration", &CSolverSetting::maxIteration},
          std::pair{"interval_postfile", &CSolverSetting::intervalPostfile}}) {
        if (!section.getUInt(key, setting.*field)) {
            return reportMissing(key);
        }
    }
    for (const auto& [key, field] :
         {std::pair{"convergence", &CSolverSetting::convergence},
          std::pair{"relaxation_factor", &CSolverSetting::relaxationFactor}}) {
        if (!section.getDouble(key, setting.*field)) {
            return reportMissing(key);
        }
    }
    unsigned progress = 0;
    if (!section.getUInt("time_progress", progress)) {
        return reportMissing("time_progress");
    }
    // Any value other than 1 counts as off, e.g. 2 stores 0, and then time_step is not required.
    setting.timeProgress = progress == 1 ? 1 : 0;
    if (setting.timeProgress == 1 && !section.getDouble("time_step", setting.timeStep)) {
        return reportMissing("time_step");
    }
    if (!section.getUInt("max_sub_iteration", setting.maxSubIteration)) {
        return reportMissing("max_sub_iteration");
    }
    return true;
}

bool CCondModelSequencer::readMeshBlocks() {
    bool all = true;
    std::string line;
    while (reader->getLine(line)) {
        if (line.find("<part>") != std::string::npos) {
            // The read is placed before && so that a failed block does not stop later blocks from
            // being read.
            all = readPart() && all;
        } else if (line.find("<node>") != std::string::npos) {
            all = readNode() && all;
        } else if (line.find("<element>") != std::string::npos) {
            all = readElement() && all;
        }
    }
    reportRepeatedIds(repeatedElements, repeatedNodes);
    return all;
}

void CCondModelSequencer::assignElementParts(CComponentEntity* component) {
    CElementSet* elements = model != nullptr ? model->getElementSet() : nullptr;
    if (elements == nullptr || model->componentGroup == nullptr) {
        return;
    }
    for (CEntityNode* child : model->componentGroup->getChildren()) {
        const auto* part = dynamic_cast<const CComponentEntity*>(child);
        // Node parts are skipped, so only the other parts stamp partId; ids that the element set
        // does not find are passed over.
        if (part == nullptr || part->kind == CComponentEntity::nodePart) {
            continue;
        }
        for (unsigned id : *part->elementIds) {
            if (CElement* element = elements->find(id)) {
                element->partId = part->id;
            }
        }
    }
    // Without a component only the stamping is done.
    if (component == nullptr) {
        return;
    }
    // A dimension outside 1 to 3 matches no element, so nothing is appended.
    const unsigned dimension = model->condition.solverSetting.dimension;
    elements->forEachElement([&](unsigned id, CElement* element) {
        if (hasDimension(*element, dimension)) {
            component->elementIds->push_back(id);
        }
    });
}
