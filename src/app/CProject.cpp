#include "app/CProject.h"

#include "app/CModelOperator.h"
#include "app/CStatusVisitor.h"
#include "formats/mesh/CFieldViewFileWriter.h"
#include "formats/mesh/CModelFileWriter.h"
#include "formats/mesh/CMpsFileWriter.h"
#include "formats/mesh/CNastranFileWriter.h"
#include "formats/mesh/CSTLFileWriter.h"
#include "formats/mesh/CWavefrontObjFileWriter.h"
#include "foundation/CFormatFloat.h"
#include "foundation/CPostMessage.h"
#include "foundation/CStaticMethod.h"
#include "foundation/MessageException.h"
#include "foundation/NotImplementedException.h"
#include "model/CBranchGroup.h"
#include "model/CModel.h"
#include "view/CDisplayDocument.h"

#include <cmath>

CProject::CProject(CPostMessage* pane) : pane(pane) {}

CProject::~CProject() {
    clear();
}

void CProject::clear() {
    delete model;
    model = nullptr;
    delete document;
    document = nullptr;
}

CModel* CProject::newModel() {
    clear();
    model = new CModel(L"New Model");
    document = new CDisplayDocument;
    return model;
}

CModel* CProject::load(const std::wstring& path) {
    pane->print(L"Loading \"" + path + L"\" ... ");
    // Every scale of the new model is banded only when every scale of the old one was.
    const bool banded = model != nullptr && !model->rulers.empty() && model->getRulersFlag();
    clear();
    CModel* created = factory.create(path);
    if (created == nullptr)
        return nullptr;
    model = created;
    // Made with the model, so that the two stay together whatever the next steps raise.
    document = new CDisplayDocument;
    model->makeComponentTable();
    pane->print(L"Done.");
    printStatistics();
    model->setRulersFlag(banded);
    printExtents();
    return model;
}

void CProject::printExtents() {
    CFloatBox scanned;
    CModelOperator(model).scanBoundsOnly(scanned);
    const CFloatBox box = model->getBounds();
    const CFormatFloat format;
    const auto line = [&](const wchar_t* axis, double low, double high) {
        pane->println(std::wstring(axis) + L" width: " + format.format(std::abs(high - low)) +
                      L" (" + format.format(low) + L", " + format.format(high) + L")");
    };
    line(L"x", box.xmin, box.xmax);
    line(L"y", box.ymin, box.ymax);
    line(L"z", box.zmin, box.zmax);
}

bool CProject::addFile(const std::wstring& path) {
    if (model == nullptr)
        return false;
    CModelFactory importer;
    try {
        addedComponents.clear();
        importer.append(path, model, &addedComponents);
        CFloatBox scanned;
        CModelOperator(model).scanBoundsOnly(scanned);
    } catch (...) {
        return false;
    }
    return true;
}

std::unique_ptr<CModelFileWriter> CProject::makeWriter(const std::wstring& extension) {
    if (extension == L"stl")
        return std::make_unique<CSTLFileWriter>();
    if (extension == L"fvw")
        return std::make_unique<CFieldViewFileWriter>();
    if (extension == L"nas")
        return std::make_unique<CNastranFileWriter>();
    if (extension == L"obj")
        return std::make_unique<CWavefrontObjFileWriter>();
    if (extension == L"mps")
        return std::make_unique<CMpsFileWriter>();
    // The surface-map writer plugs in here when the surface maps are built.
    if (extension == L"zyg")
        throw NotImplementedException();
    return nullptr;
}

void CProject::write(const std::wstring& path) {
    if (model == nullptr)
        return;
    const std::unique_ptr<CModelFileWriter> writer =
        makeWriter(CStaticMethod::toLower(CStaticMethod::getFileExt(path)));
    if (writer != nullptr)
        writeWith(*writer, path);
}

void CProject::writeWith(CModelFileWriter& writer, const std::wstring& path) {
    if (model == nullptr)
        return;
    pane->print(L"Writting " + writer.getFormatName() + L" file \"" + path + L"\" ... ");
    if (!writer.write(model, path))
        throw MessageException(L"Cannot write \"" + path + L"\".");
    pane->print(L"Done.");
    pane->println(nodeCountText(writer.getNodeCount()) +
                  elementCountText(writer.getElementCount()) + L" were written.");
    pane->println(L"");
    pane->println(L"");
}

void CProject::printStatistics() {
    if (model == nullptr || model->root == nullptr)
        return;
    CStatusVisitor visitor;
    model->root->accept(visitor);
    pane->println(nodeCountText(visitor.nodeCount) + elementCountText(visitor.elementCount) +
                  L" were loaded.");
    pane->println(L"");
    pane->println(L"");
}

std::wstring CProject::nodeCountText(unsigned count) {
    return std::to_wstring(count) + L" Nodes, ";
}

std::wstring CProject::elementCountText(unsigned count) {
    return std::to_wstring(count) + L" Elements";
}
