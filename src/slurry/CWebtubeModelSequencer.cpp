#include "slurry/CWebtubeModelSequencer.h"

#include "formats/mesh/CNastranFileWriter.h"
#include "foundation/CPostMessage.h"
#include "foundation/CStaticMethod.h"
#include "foundation/CTextFileReader.h"
#include "model/conditions/CConditionSet.h"
#include "model/mesh/CBasicElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/visitors/CRenumberElemVisitor.h"
#include "model/visitors/CRenumberNodeVisitor.h"
#include "platform/Console.h"

#include <algorithm>

namespace {

constexpr float roundOffTolerance = 0.001f;
constexpr float mergeTolerance = 0.01f;

} // namespace

CWebtubeModelSequencer::CWebtubeModelSequencer(CModel* model, CTextFileReader* reader)
    : CCondModelSequencer(model, reader), teskFactory(model, false, 8.0, 50.0) {}

std::unique_ptr<CCondModelSequencer> CWebtubeModelSequencer::make(CModel* model,
                                                                  CTextFileReader* reader) {
    return std::make_unique<CWebtubeModelSequencer>(model, reader);
}

// The mesh file goes to the working directory, whatever folder the condition file lies in.
bool CWebtubeModelSequencer::read() {
    return build(CStaticMethod::getFileTitle(model->path) + L".nas");
}

bool CWebtubeModelSequencer::readConditions() {
    if (!readSolver()) {
        messageSink->println(L"Error : failure to read <solver>");
        return false;
    }
    readFactoryConditions();
    if (!readMaterial()) {
        messageSink->println(L"Error : failure to read <material>");
        return false;
    }
    if (!readInlet()) {
        messageSink->println(L"Error : failure to read <inlet_node_bc>");
        return false;
    }
    readMizoGetover();
    if (model->condition.fluidNodeConditions.end() < 1) {
        platform::writeConsole("Error : too few inlet condition.\n");
        return false;
    }
    return true;
}

bool CWebtubeModelSequencer::readFactoryConditions() {
    factory->read(reader, &cuttingWindow);
    return true;
}

bool CWebtubeModelSequencer::build(const std::wstring& outputPath) {
    if (!readConditions()) {
        return false;
    }
    pad1.deleteGroups();
    pad2.deleteGroups();
    CPolishPad* const pads[3] = {nullptr, &pad1, &pad2};
    readMizoBlocks(pads);
    readMizoHeight();
    model->root->addChild(std::make_unique<CBranchGroup>(L"Report"));
    // Child 0 of "Component", ahead of the parts: the report step finds header n's part as
    // child n.
    auto* wholeFile = model->componentGroup->addChild(
        std::make_unique<CComponentEntity>(0, model->defaultComponentName));
    reader->rewind();
    readMeshBlocks();
    refuseMissingNodeReferences();
    readWebtubeCondition();
    if (!factory->prepareReportGroups()) {
        return false;
    }
    RodBranchList trees;
    factory->buildTrees(trees);
    if (!factory->buildElements(trees, pad1, pad2, getover, mizoHeights, mizoHeightEnabled,
                                cuttingWindow)) {
        return false;
    }
    cleanMesh();
    assignElementParts(wholeFile);
    writeMesh(outputPath);
    return true;
}

// Tubes whose ends merged disappear; a tube lists its lower node id first. Faces and solids
// of the file's own mesh keep their node order. The id maps hold cells only for the ids in
// use, so a network numbered from millions on is cleaned in the memory of what it holds.
void CWebtubeModelSequencer::cleanMesh() {
    CNodeSet* nodes = model->getNodeSet();
    auto* elements = dynamic_cast<CBasicElementSet*>(model->getElementSet());
    if (nodes == nullptr || elements == nullptr) {
        return;
    }
    nodes->roundOff(roundOffTolerance);
    CIdMap merged;
    nodes->mergeCoincidentNodes(merged, mergeTolerance);
    elements->renumberNodes(merged);
    elements->removeDegenerateElements();
    elements->forEachElement([](unsigned, CElement* e) {
        if (e->isLine() && e->nodeCount() == 2 && e->nodes[0] > e->nodes[1]) {
            std::swap(e->nodes[0], e->nodes[1]);
        }
    });
    removeUnreferencedNodes(elements, nodes);
    CRenumberNodeVisitor nodeRenumbering;
    model->root->accept(nodeRenumbering);
    CRenumberElemVisitor elementRenumbering;
    model->root->accept(elementRenumbering);
    if (const CIdMap* map = elementRenumbering.getIdMap(elements)) {
        remapCollection(model->condition.shapeExtras, *map);
    }
}

void CWebtubeModelSequencer::writeMesh(const std::wstring& outputPath) {
    platform::writeConsole("Write mesh file " + platform::toUtf8(outputPath) + "\n");
    CNastranFileWriter writer;
    if (!writer.write(model, outputPath)) {
        messageSink->println(L"Error : failure to write \"" + outputPath + L"\"");
    }
}
