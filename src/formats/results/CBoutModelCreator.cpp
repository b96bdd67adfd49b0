#include "formats/results/CBoutModelCreator.h"

#include "formats/results/CBoutHeader.h"
#include "foundation/CPostMessage.h"
#include "model/mesh/CMeshTool.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CEntityGroup.h"
#include "model/tree/CModel.h"
#include "model/values/CStaticFloatValueSet.h"
#include "model/values/CValueSetCollection.h"
#include "model/values/CVectorValueSet.h"

#include <cstdint>

std::unique_ptr<CModel> CBoutModelCreator::create() {
    if (!reader.open(fileName))
        return nullptr;
    return readModel();
}

std::unique_ptr<CModel> CBoutModelCreator::createFromMemory(const void* data, std::size_t size) {
    reader.openMemory(data, size);
    return readModel();
}

bool CBoutModelCreator::open(std::wstring path) {
    fileName = std::move(path);
    return reader.open(fileName);
}

std::unique_ptr<CModel> CBoutModelCreator::readModel() {
    auto model = std::make_unique<CModel>(fileName);
    CBoutHeader header;
    CVec<double> values;
    std::vector<const CEntityNode*> reliefs;
    while (reader.readHeader(header) && reader.readValues(header, &values)) {
        std::unique_ptr<CStaticFloatValueSet> set = valuesOf(header, values);
        if (!set)
            break;
        addRecord(*model, header, std::move(set), reliefs);
    }
    // The records index the points of the file's grid, which every relief surface numbers as
    // its values: each set belongs to the reliefs' nodes. The outline's nine are not the grid's.
    const CValueSetCollection& sets = *model->getValueSetCollection();
    for (unsigned i = 0; i < sets.count(); ++i) {
        if (CValueSet* set = sets.get(i))
            set->domains = reliefs;
    }
    CMeshTool().makeGridComponent(header.extentX(), header.extentY(), 0.0, 0.0, 0.0, 2, 2,
                                  model.get(), true, L"Square");
    model->hasResults = true;
    return model;
}

bool CBoutModelCreator::appendTo(const std::wstring& path, CModel* model,
                                 std::vector<CComponentEntity*>*) {
    if (model == nullptr)
        return false;
    CBoutFileReader records;
    if (!records.open(path))
        return false;
    CValueSetCollection* sets = model->getValueSetCollection();
    if (sets == nullptr)
        return false;
    // Further records of the results the model holds: they index the nodes its first value set
    // indexes (the model's own when it has none).
    const CValueSet* first = sets->get(0);
    const std::vector<const CEntityNode*> domains =
        first != nullptr ? first->domains : std::vector<const CEntityNode*>();
    CBoutHeader header;
    CVec<double> values;
    while (records.readHeader(header) && records.readValues(header, &values)) {
        std::unique_ptr<CStaticFloatValueSet> set = valuesOf(header, values);
        if (!set)
            break;
        set->domains = domains;
        sets->add(set.release());
    }
    return true;
}

std::unique_ptr<CStaticFloatValueSet> CBoutModelCreator::valuesOf(const CBoutHeader& header,
                                                                  const CVec<double>& values) {
    auto set = std::make_unique<CStaticFloatValueSet>(header.getName(), header.getUnit(),
                                                      header.location());
    // A set the values could not be allocated for keeps its count of 0.
    if (set->copyFrom(values) != set->getCount())
        return nullptr;
    return set;
}

void CBoutModelCreator::addRecord(CModel& model, const CBoutHeader& header,
                                  std::unique_ptr<CStaticFloatValueSet> values,
                                  std::vector<const CEntityNode*>& reliefs) {
    CValueSetCollection& sets = *model.getValueSetCollection();
    if (header.vectorFlag() == 1) {
        addComponent(sets, header, std::move(values));
        return;
    }
    CStaticFloatValueSet& added = *values;
    sets.add(values.release());
    if (header.gridKind() == surfaceGrid) {
        if (const CEntityNode* relief = addSurface(model, header, added, reliefs.size() + 1))
            reliefs.push_back(relief);
    }
}

// The vector of the record's name is found again for each of its components; a scalar set of
// that name found first makes a further vector each time.
void CBoutModelCreator::addComponent(CValueSetCollection& sets, const CBoutHeader& header,
                                     std::unique_ptr<CStaticFloatValueSet> values) {
    auto* vector = dynamic_cast<CVectorValueSet*>(sets.findByName(header.getName()));
    if (vector == nullptr) {
        vector = new CVectorValueSet(header.getName());
        vector->unit = header.getUnit();
        vector->location = header.location();
        sets.add(vector);
    }
    const int slot = header.component() - 1;
    if (slot >= CVectorValueSet::selectX && slot <= CVectorValueSet::selectZ)
        vector->adoptComponent(slot, std::move(values));
}

// The grid must be one the record's values can cover: counts from a hostile header would
// otherwise make the mesh tool build billions of nodes, or wrap when negative.
const CEntityNode* CBoutModelCreator::addSurface(CModel& model, const CBoutHeader& header,
                                                 CStaticFloatValueSet& values,
                                                 std::size_t surface) {
    const std::int64_t nodes = std::int64_t{header.nodesX()} * header.nodesY();
    if (header.nodesX() < 1 || header.nodesY() < 1 || nodes > values.getCount()) {
        messageSink->println(L"Error : the grid of \"" + values.name +
                             L"\" does not fit its values.");
        return nullptr;
    }
    const CComponentEntity* relief = CMeshTool().makeGridComponentMasked(
        &model, header.extentX(), header.extentY(), static_cast<unsigned>(header.nodesX()),
        static_cast<unsigned>(header.nodesY()), &values, static_cast<unsigned>(surface));
    return relief != nullptr ? relief->parent : nullptr;
}
