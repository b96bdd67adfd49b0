/*
 * Lays a grid of inspection points over the overlap of a map's disc with the same disc moved by a
 * side's offset, and hands paired grids to the least-squares fit. createInspectionPoints checks
 * the grid size, builds an octree over the data group's nodes, then has placeInspectionPoints give
 * each grid point the mean height of the data nodes in a square box around it. The points become
 * one point-cloud element, id 0, in a new group that owns the given component. fitSides works only
 * on the model the last project made, fitting the left side and then the right against their
 * centre grids.
 */
#include "surface/CZygModelCreator.h"

#include "foundation/CPostMessage.h"
#include "model/mesh/CBasicElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/octree/COctTreeBuildVisitor.h"
#include "model/octree/COctTreeFindByBoxVisitor.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"

#include <cmath>
#include <limits>

namespace {

// Beyond this many grid positions the walk is refused: each costs an octree query.
constexpr double maxInspectionGrid = 4e6;
// The query box spans this far in z, so it takes every height over its x-y square.
constexpr double unbounded = std::numeric_limits<float>::max();

double squared(double v) {
    return v * v;
}

} // namespace

// Leaves mean untouched when nothing was found; heights 1, 2 and 6 give 3.
bool CZygModelCreator::averageZ(const std::vector<CNode*>& found, double& mean) {
    if (found.empty()) {
        return false;
    }
    double sum = 0.0;
    for (const CNode* node : found) {
        sum += node->z;
    }
    mean = sum / static_cast<double>(found.size());
    return true;
}

// A pitch that does not advance, or a grid too large to walk (or not finite), builds nothing.
bool CZygModelCreator::inspectionGridIsSound(double offset) const {
    if (!(inspectionPitch > 0.0)) {
        messageSink->println(L"Error : \"inspection_pitch\" must be greater than 0.");
        return false;
    }
    // The x walk spans the diameter plus the offset, so the absolute offset bounds it from above:
    // diameter 150, offset 0, pitch 5 gives 31 by 31, 961 positions.
    const double columns = (diameter + std::abs(offset)) / inspectionPitch + 1.0;
    const double rows = diameter / inspectionPitch + 1.0;
    // The negated test also refuses a NaN count; the sum catches an infinite centre or offset.
    if (!(columns * rows <= maxInspectionGrid) || !std::isfinite(centerX + centerY + offset)) {
        messageSink->println(L"Error : the inspection grid would hold more than 4000000 points.");
        return false;
    }
    return true;
}

std::unique_ptr<CBranchGroup>
CZygModelCreator::createInspectionPoints(CBranchGroup& dataGroup, double offset,
                                         const std::wstring& name, COLORREF colour,
                                         std::unique_ptr<CComponentEntity> component) {
    messageSink->println(L"create inspecting point...");
    if (!inspectionGridIsSound(offset)) {
        return nullptr;
    }
    // The octree must exist before any box query.
    COctTreeBuildVisitor build;
    dataGroup.accept(build);
    const CNodeSet* data = dataGroup.nodeSet.get();
    if (data == nullptr || data->octTree() == nullptr) {
        messageSink->println(L"Error : failure to create octTree.");
        return nullptr;
    }
    auto group = std::make_unique<CBranchGroup>(name);
    CNodeSet* points = group->setNodeSet(std::make_unique<CNodeSet>());
    const unsigned count = placeInspectionPoints(*data->octTree(), offset, *points);
    // Node j of the cloud is point j, so fitToCenter can pair the i-th points of two grids walked
    // alike.
    CPoints cloud(0);
    cloud.setCount(count);
    for (unsigned j = 0; j < count; ++j) {
        cloud.setNode(j, j);
    }
    group->setElementSet(std::make_unique<CBasicElementSet>())->addPoints(0, cloud);
    component->setColor(colour);
    component->elementIds->push_back(0);
    group->addChild(std::move(component));
    messageSink->println(L"Done.");
    return group;
}

// The grid walks by repeated steps of the pitch, both bounds included; a position becomes a
// point strictly inside both discs. Points are numbered from 0 in the order of the walk.
unsigned CZygModelCreator::placeInspectionPoints(COctTree& data, double offset,
                                                 CNodeSet& points) const {
    const double r = diameter / 2;
    const double cs = centerX + offset;
    const double half = inspectionSize / 2;
    COctTreeFindByBoxVisitor find;
    std::vector<COctTreeLeaf*> leaves;
    find.leaves = &leaves;
    std::vector<CNode*> found;
    unsigned count = 0;
    for (double y = centerY - r; y <= centerY + r; y += inspectionPitch) {
        for (double x = centerX - r; x <= cs + r; x += inspectionPitch) {
            // With r 75 and offset 100, at y = centerY only x between centerX + 25 and centerX +
            // 75 passes.
            if (!(squared(x - centerX) + squared(y - centerY) < r * r &&
                  squared(x - cs) + squared(y - centerY) < r * r)) {
                continue;
            }
            // An inspection size of 2 gives a box from x - 1 to x + 1.
            find.queryBox.set(x - half, y - half, -unbounded, x + half, y + half, unbounded);
            // Cleared for each point so it averages only its own box.
            leaves.clear();
            found.clear();
            data.accept(find);
            find.collectItems(found);
            CNode point(count, x, y, 0.0);
            // A box without measured data has nothing to compare: the point stays, at 0, but
            // takes no part in the fit.
            if (!averageZ(found, point.z)) {
                point.flags &= static_cast<std::uint8_t>(~CNode::alive);
            }
            // The running count is both the node id and the cloud index.
            points.add(count++, point);
        }
    }
    return count;
}

void CZygModelCreator::fitSides(const CModel* current) {
    // A madeModel of 0 means no project has made a model.
    if (current == nullptr || madeModel == 0 || current->serial != madeModel) {
        messageSink->println(L"Error : the current model is not the one the last surface-map "
                             L"project made; nothing is fitted.");
        return;
    }
    messageSink->println(L"Move the left data by Least Square Method.");
    fitSide(centerLeftInspection, leftInspection, leftMap);
    messageSink->println(L"Move the right data by Least Square Method.");
    fitSide(centerRightInspection, rightInspection, rightMap);
}

void CZygModelCreator::fitSide(CComponentEntity* center, CComponentEntity* side,
                               CComponentEntity* sideMap) {
    // A side whose grid was not made, or holds no element, is left where it is.
    if (center != nullptr && side != nullptr && !center->elementIds->empty() &&
        !side->elementIds->empty()) {
        fitToCenter(center->getElementSet(), center->getNodeSet(), side->getElementSet(),
                    side->getNodeSet(), sideMap);
    }
}
