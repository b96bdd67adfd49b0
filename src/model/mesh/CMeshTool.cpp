/*
 * Builds structured grid components of a model. Both entry points create an ordered element set, a
 * node set and a component, move them into the model tree, and fill them afterwards through raw
 * pointers taken before the moves. buildGrid records the counts in the element set, adds the nodes
 * row by row and appends the cell ids to the component; the masked variant then sets node heights
 * from a value set.
 */
#include "model/mesh/CMeshTool.h"

#include "model/mesh/CNodeSet.h"
#include "model/mesh/COrderedElementSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/values/CFloatValueSet.h"

#include <cstdint>

bool CMeshTool::makeGridComponent(double width, double height, double x0, double y0, double z,
                                  unsigned nx, unsigned ny, CModel* model, bool inGroup,
                                  const std::wstring& name) const {
    // Checked before anything is created, so a null model adds nothing to the tree.
    if (model == nullptr)
        return false;
    auto madeElements = std::make_unique<COrderedElementSet>();
    auto madeNodes = std::make_unique<CNodeSet>();
    auto madeComponent = std::make_unique<CComponentEntity>(name);
    COrderedElementSet* elements = madeElements.get();
    CNodeSet* nodes = madeNodes.get();
    CComponentEntity* component = madeComponent.get();
    component->pickable = false;
    CEntityNode* holder = model->root.get();
    CEntityGroup* parent = model->componentGroup;
    if (inGroup) {
        auto* group = model->componentGroup->addChild(std::make_unique<CBranchGroup>(0, name));
        group->pickable = false;
        holder = group;
        parent = group;
    }
    // From here the model owns the three objects; elements, nodes and component still point at
    // them for buildGrid.
    holder->setNodeSet(std::move(madeNodes));
    holder->setElementSet(std::move(madeElements));
    parent->addChild(std::move(madeComponent));
    return buildGrid(width, height, x0, y0, z, nx, ny, nodes, elements, component);
}

bool CMeshTool::makeGridComponent(double width, double height, double x0, double y0, double z,
                                  unsigned nx, unsigned ny, CModel* model,
                                  const std::wstring& name) const {
    return makeGridComponent(width, height, x0, y0, z, nx, ny, model, false, name);
}

CComponentEntity* CMeshTool::makeGridComponentMasked(CModel* model, double width, double height,
                                                     unsigned nodesX, unsigned nodesY,
                                                     CFloatValueSet* values,
                                                     unsigned componentId) const {
    auto* group = model->componentGroup->addChild(std::make_unique<CBranchGroup>(0, values->name));
    CNodeSet* nodes = group->setNodeSet(std::make_unique<CNodeSet>());
    auto madeElements = std::make_unique<COrderedElementSet>();
    COrderedElementSet* elements = madeElements.get();
    group->setElementSet(std::move(madeElements));
    auto* component = group->addChild(
        std::make_unique<CComponentEntity>(static_cast<int>(componentId), values->name));
    // Without a node in one direction there is no grid: one count less would wrap.
    if (nodesX == 0 || nodesY == 0)
        return component;
    // Node counts become cell counts: 3 x 2 nodes give 2 x 1 cells and node ids 1 to 6.
    CMeshTool().buildGrid(width, height, 0.0, 0.0, 0.0, nodesX - 1, nodesY - 1, nodes, elements,
                          component);
    const unsigned end = values->getEndIndex();
    nodes->edits.touch(); // the heights are set in place
    for (unsigned i = values->getFirstIndex(); i < end; ++i) {
        // Ids outside the grid find the cell of id 0, which the grid never fills.
        CNode* node = *nodes->address(i);
        double value = 0.0;
        if (node == nullptr || !values->getValue(i, value))
            continue;
        if (CFloatValueSet::isMissingValue(value))
            nodes->remove(i);
        else
            node->z = value;
    }
    return component;
}

bool CMeshTool::buildGrid(double width, double height, double x0, double y0, double z, unsigned nx,
                          unsigned ny, CNodeSet* nodes, COrderedElementSet* elements,
                          CComponentEntity* component) const {
    elements->setGrid(nx, ny, 0, 1, 1, component->id);
    // A zero count still gives one column or row of nodes, all at x0 or y0; dividing by 1 avoids
    // 0/0.
    const double xDivisor = nx != 0 ? nx : 1;
    const double yDivisor = ny != 0 ? ny : 1;
    unsigned id = 1;
    // 64-bit counters: an unsigned r would wrap before exceeding a count of UINT_MAX, and r <= ny
    // would never end.
    for (std::uint64_t r = 0; r <= ny; ++r) {
        const double y = y0 + (static_cast<double>(r) * height) / yDivisor;
        for (std::uint64_t c = 0; c <= nx; ++c, ++id) {
            const double x = x0 + (static_cast<double>(c) * width) / xDivisor;
            // Ids run row by row: for nx = 2, ny = 1, row 0 holds 1 to 3 and row 1 holds 4 to 6,
            // so the node in column 1, row 1 is 5.
            nodes->add(id, CNode(id, x, y, z));
        }
    }
    std::vector<unsigned>& ids = *component->elementIds;
    // Appends to ids already listed; the product is taken in size_t so large counts do not wrap in
    // unsigned.
    ids.reserve(ids.size() + static_cast<std::size_t>(nx) * ny);
    for (std::uint64_t j = 0; j < ny; ++j) {
        for (std::uint64_t i = 0; i < nx; ++i)
            ids.push_back(static_cast<unsigned>(1 + j * nx + i));
    }
    return true;
}
