#include "formats/results/CCsvModelCreator.h"

#include "formats/results/CAutomationTool.h"
#include "foundation/CPostMessage.h"
#include "foundation/CStaticMethod.h"
#include "model/mesh/CMeshTool.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CEntityGroup.h"
#include "model/tree/CModel.h"
#include "model/values/CStaticFloatValueSet.h"
#include "model/values/CValueSetCollection.h"
#include "numerics/CSquarePlate.h"

#include <cstdint>
#include <limits>
#include <memory>

namespace {

// The plate's values as one value per grid point, its last row first, so that the plate's
// first row lies along the top edge of the surface. Null when the grid has no point or too
// many to index.
std::unique_ptr<CStaticFloatValueSet> valuesOf(const CSquarePlate<double>& plate,
                                               const std::wstring& name) {
    const std::uint64_t count = std::uint64_t{plate.rows} * plate.cols;
    if (count == 0 || count >= std::numeric_limits<unsigned>::max())
        return nullptr;
    auto values = std::make_unique<CStaticFloatValueSet>(name);
    if (!values->allocate(static_cast<unsigned>(count), 1))
        return nullptr;
    unsigned k = 1;
    for (std::uint32_t r = 0; r < plate.rows; ++r) {
        const double* row = plate.rowPointers[plate.rows - 1 - r];
        for (std::uint32_t c = 0; c < plate.cols; ++c)
            values->setValue(k++, row[c]);
    }
    return values;
}

} // namespace

std::unique_ptr<CModel> CCsvModelCreator::create() {
    auto model = std::make_unique<CModel>(CStaticMethod::getFileTitle(fileName));
    CSquarePlate<double> plate;
    if (!readGrid(fileName, model.get(), plate, nullptr))
        return nullptr;
    CMeshTool().makeGridComponent(plate.width, plate.height, 0.0, 0.0, 0.0, 2, 2, model.get(), true,
                                  L"Square");
    model->hasResults = true;
    return model;
}

bool CCsvModelCreator::appendTo(const std::wstring& path, CModel* model,
                                std::vector<CComponentEntity*>* added) {
    if (model == nullptr)
        return false;
    model->hasResults = true;
    CSquarePlate<double> plate;
    return readGrid(path, model, plate, added);
}

bool CCsvModelCreator::readGrid(const std::wstring& path, CModel* model,
                                CSquarePlate<double>& plate,
                                std::vector<CComponentEntity*>* added) const {
    std::wstring name;
    std::unique_ptr<CStaticFloatValueSet> values;
    if (CAutomationTool().loadGrid(path, L"", &plate, name)) {
        if (name.empty())
            name = CStaticMethod::getFileTitle(fileName);
        values = valuesOf(plate, name);
    }
    if (!values) {
        messageSink->println(L"Error : couldn't read the file \"" + fileName + L"\".");
        return false;
    }
    CValueSetCollection* sets = model->getValueSetCollection();
    if (sets == nullptr)
        return false;
    CFloatValueSet* grid = values.get();
    sets->add(values.release());
    // The grid's group and component are named after its values, and the import's contour
    // finds its scale by the component's name: a name the model holds already is made the
    // values' own before either is made.
    sets->keepNamesApart(sets->count() - 1, path);
    CComponentEntity* component = CMeshTool().makeGridComponentMasked(
        model, plate.width, plate.height, plate.cols, plate.rows, grid, 1);
    if (component == nullptr)
        return true;
    // The grid's nodes are numbered from 1 in the group's own node set, as the values are: the
    // values are theirs, not those of nodes of the same ids elsewhere in the model.
    grid->domains.push_back(component->parent);
    if (added != nullptr)
        added->push_back(component);
    return true;
}
