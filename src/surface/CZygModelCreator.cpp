/*
 * Reads Zygo surface maps into models and smooths the seams of a joined project. create picks a
 * single map or a project by the file's extension. createMapModel builds a new model with a hidden
 * "inspect" group and a "z" value set, then records that model's serial and groups as the last
 * model made. appendMap reads another map into the sets of an existing model. forgetModel clears
 * the recorded pointers at each create, and smoothSeams runs CQuartzGlass along both seam lines
 * using the last project's parameters.
 */
#include "surface/CZygModelCreator.h"

#include "foundation/CPostMessage.h"
#include "foundation/StringHelper.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/values/CAutoFloatValueSet.h"
#include "model/values/CValueSetCollection.h"
#include "surface/CQuartzGlass.h"

#include <cmath>

CZygModelCreator::CZygModelCreator() = default;

CZygModelCreator::CZygModelCreator(const std::wstring& path) : CFileModelCreator(path) {}

CZygModelCreator::~CZygModelCreator() = default;

void CZygModelCreator::forgetModel() {
    madeModel = 0;
    inspectGroup = nullptr;
    rootGroup = nullptr;
    leftMap = nullptr;
    centerMap = nullptr;
    rightMap = nullptr;
    leftInspection = nullptr;
    centerLeftInspection = nullptr;
    centerRightInspection = nullptr;
    rightInspection = nullptr;
}

std::unique_ptr<CModel> CZygModelCreator::create() {
    // The model these pointers name belongs to the caller, who may have deleted it since.
    forgetModel();
    // The extension is lower-cased before the comparison, so "ZYG" and "Xyz" are accepted too; any
    // other extension, or none, returns null.
    const std::wstring extension = staticMethod.toLower(staticMethod.getFileExt(fileName));
    if (extension == L"zyg" || extension == L"xyz") {
        return readSingleMap(fileName);
    }
    if (extension == L"zyp") {
        return readProject();
    }
    return nullptr;
}

// The window is unbounded and there is no x shift, so every pixel with a finite place is kept;
// only the height-to-z factor comes from the creator.
CZygMapPlacement CZygModelCreator::singleMapPlacement() const {
    CZygMapPlacement placement;
    placement.zScale = static_cast<float>(magnificationZ);
    return placement;
}

std::unique_ptr<CModel> CZygModelCreator::readSingleMap(const std::wstring& path) {
    return createMapModel(path, singleMapPlacement(),
                          std::make_unique<CComponentEntity>(staticMethod.getFileTitle(fileName)));
}

bool CZygModelCreator::appendTo(const std::wstring&, CModel* model,
                                std::vector<CComponentEntity*>*) {
    // Returns true exactly when appendMap handed back the component, that is, when at least one
    // pixel was read.
    return appendMap(fileName, model, singleMapPlacement(),
                     std::make_unique<CComponentEntity>(staticMethod.getFileTitle(fileName))) !=
           nullptr;
}

std::unique_ptr<CModel>
CZygModelCreator::createMapModel(const std::wstring& path, const CZygMapPlacement& placement,
                                 std::unique_ptr<CComponentEntity> component) {
    auto model = std::make_unique<CModel>(staticMethod.getFileTitle(path));
    CBranchGroup* inspect = model->root->addChild(std::make_unique<CBranchGroup>(L"inspect"));
    inspect->setVisible(false);
    auto* heights = new CAutoFloatValueSet(L"z");
    model->getValueSetCollection()->add(heights);
    const CZygMapTarget target{model->componentGroup, heights, model->getElementSet(),
                               model->getNodeSet()};
    if (readZygoXyz(path, target, placement, std::move(component)) == nullptr) {
        return nullptr;
    }
    // The pitch of the map just read is turned from mm into the metres that CZygFileWriter takes,
    // so 0.02 becomes 2e-5.
    model->mapResolution = resolution / 1000.0;
    // This is reached only after a successful read, so a failed read leaves every pointer cleared
    // by forgetModel.
    madeModel = model->serial;
    rootGroup = model->root.get();
    inspectGroup = inspect;
    return model;
}

CComponentEntity* CZygModelCreator::appendMap(const std::wstring& path, CModel* model,
                                              const CZygMapPlacement& placement,
                                              std::unique_ptr<CComponentEntity> component) {
    if (model == nullptr || model->root == nullptr) {
        return nullptr;
    }
    const CZygMapTarget target{model->componentGroup,
                               dynamic_cast<CAutoFloatValueSet*>(model->findValueSet(L"z")),
                               model->getElementSet(), model->getNodeSet()};
    return readZygoXyz(path, target, placement, std::move(component));
}

// Slices of one pixel pitch from 3 mm below the region up over 1.1 times its height, once
// across each seam; the second run sees the heights of the first.
bool CZygModelCreator::smoothSeams(CModel& model) {
    // For example, sizeY 20 and a pitch of 0.02 give 1100 slices. A pitch of 0 gives an infinite
    // or NaN count, which the range test rejects.
    const double slices = std::trunc(sizeY / resolution * 1.1);
    if (!(resolution > 0.0f) || !(slices >= 0.0 && slices <= maxSlices)) {
        messageSink->println(L"Error : no surface map has given a pixel pitch for the region of "
                             L"the last project; nothing is smoothed.");
        return false;
    }
    CQuartzGlass glass(model.getNodeSet(), resolution,
                       dynamic_cast<CFloatValueSet*>(model.findValueSet(L"z")));
    // CQuartzGlass writes back values as z / scale, so this is the same factor that turned heights
    // into node z.
    glass.scale = magnificationZ;
    const auto count = static_cast<unsigned>(slices);
    // With centerY 0 and sizeY 20, the slices start at -13 and run 22 mm, up to 9, which covers
    // the region from -10 to 10.
    const double firstY = centerY - sizeY / 2 - 3.0;
    glass.analyze(smoothingSigma, count, firstY, leftSeamX, smoothingWidth);
    glass.analyze(smoothingSigma, count, firstY, rightSeamX, smoothingWidth);
    return true;
}
