/*
 * Operations over a whole model's entity tree. Each one first checks that there is a model with a
 * root, and then walks the root with a visitor that exists only for that call. Results go back
 * through out-parameters, return values, or new groups and children added to the model's own
 * groups. pickElement projects the model's octrees to find the element under a window point, and
 * then uses holderOf to find the component that lists that element.
 */
#include "app/CModelOperator.h"

#include "model/mesh/CElement.h"
#include "model/octree/COctTreeBuildVisitor.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/tree/ModelLoad.h"
#include "model/visitors/CCollectComponentVisitor.h"
#include "model/visitors/CExtractEdgeVisitor.h"
#include "model/visitors/CScanBoundVisitor.h"
#include "model/visitors/CStatusVisitor.h"
#include "view/CContour.h"
#include "view/CContourFactory.h"
#include "view/CManageContourVisitor.h"
#include "view/CProjectBoundVisitor.h"
#include "view/CProjectOctTreePickupVisitor.h"
#include "view/CSilhouette.h"
#include "view/CVisualVectorElem.h"

#include <algorithm>

bool CModelOperator::hasTree() const {
    return model != nullptr && model->root != nullptr;
}

void CModelOperator::extractEdges() {
    if (!hasTree())
        return;
    CExtractEdgeVisitor visitor;
    model->root->accept(visitor);
    // The edge group is added only after the walk has finished, so this walk never visits it.
    model->root->addChild(visitor.makeEdgeGroup());
}

bool CModelOperator::scanBounds(CFloatBox& box, Point3<float>& centroid) {
    // Without a tree, the short-circuit leaves box and centroid exactly as the caller gave them.
    return hasTree() && CScanBoundVisitor::scanModel(model, box, centroid);
}

bool CModelOperator::scanBoundsOnly(CFloatBox& box) {
    Point3<float> centroid;
    return scanBounds(box, centroid);
}

bool CModelOperator::projectBounds(const GLViewState& view, double rect[4]) {
    return hasTree() && CProjectBoundVisitor::projectModel(model, view, rect);
}

void CModelOperator::makeRreRulers() {
    if (!hasTree())
        return;
    makeValueSetRulers(*model);
}

void CModelOperator::reportStatus() {
    if (!hasTree())
        return;
    CStatusVisitor visitor;
    model->root->accept(visitor);
}

void CModelOperator::buildOctTree() {
    if (!hasTree())
        return;
    COctTreeBuildVisitor visitor;
    model->root->accept(visitor);
}

void CModelOperator::collectComponents(std::vector<CComponentEntity*>* out) {
    if (!hasTree() || out == nullptr)
        return;
    CCollectComponentVisitor visitor(out);
    model->root->accept(visitor);
}

void CModelOperator::manageContours(const std::wstring& name) {
    if (hasTree())
        manageContours(model->findRuler(name));
}

void CModelOperator::manageContours(CRuler* ruler) {
    if (!hasTree())
        return;
    CManageContourVisitor visitor(ruler);
    model->root->accept(visitor);
}

void CModelOperator::makeContour(const std::vector<CComponentEntity*>& sources, CEntityGroup* group,
                                 CRuler* ruler, bool forceNew) {
    // Only the group is checked here. A missing ruler or a clash of names makes createContour
    // return null, and then nothing is added. The group takes ownership of the contour it is
    // given.
    if (group == nullptr)
        return;
    if (std::unique_ptr<CContour> contour = createContour(L"", sources, ruler, forceNew))
        group->addChild(std::move(contour));
}

bool CModelOperator::findContour(const std::wstring& name) const {
    return model != nullptr && CContourFactory::exists(model->contourGroup, name);
}

std::unique_ptr<CContour>
CModelOperator::createContour(const std::wstring& name,
                              const std::vector<CComponentEntity*>& sources, CRuler* ruler,
                              bool forceNew) const {
    // Without a model, the factory gets no group, so it finds no existing contour whose name could
    // clash.
    const CEntityGroup* group = model != nullptr ? model->contourGroup : nullptr;
    return CContourFactory::create(group, name, sources, ruler, forceNew);
}

void CModelOperator::makeVisualVector(const std::wstring& name, double pixelScale) {
    if (!hasTree() || model->vectorGroup == nullptr)
        return;
    auto arrows = std::make_unique<CVisualVectorElem>(name);
    arrows->build(model->root.get(), {name, 5.0e6, pixelScale, 50});
    // The arrows are built over the whole tree and then handed over to the "Vector" group, which
    // owns them from then on.
    model->vectorGroup->addChild(std::move(arrows));
}

CElement* CModelOperator::pickElement(int x, int y, const GLViewState& view,
                                      CComponentEntity** component) {
    // The out-parameter is reset first, so every early return leaves it null.
    if (component != nullptr)
        *component = nullptr;
    if (!hasTree())
        return nullptr;
    CCapturePoint capture(x, y);
    CProjectOctTreePickupVisitor visitor(&capture, view);
    model->root->accept(visitor);
    CElement* element = visitor.pickNearest();
    // pickedSet is the element set the nearest element came from. The holder must list the element
    // in that same set.
    if (element != nullptr && component != nullptr)
        *component = holderOf(*element, visitor.pickedSet);
    return element;
}

namespace {

bool holds(const CComponentEntity& component, const CElementSet* set, unsigned id) {
    // Both parts must match: the component must use that element set and must list the id in its
    // ids, which are searched one by one.
    const std::vector<unsigned>& ids = *component.elementIds;
    return component.getElementSet() == set && std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

// The component that lists the element in the set it was found in. The element's part id
// names it for most readers; where it does not (a reader that leaves it 0, an imported part
// whose ids repeat the model's), the tree is searched, in tree order.
CComponentEntity* CModelOperator::holderOf(const CElement& element, const CElementSet* set) const {
    // Fast path: the part id is used as the component's index, and holds() confirms the result.
    // For example, a reader that leaves partId at 0 gives componentAt(0); if that component does
    // not list the element, the search falls through to the full walk.
    if (element.partId >= 0) {
        CComponentEntity* listed = model->componentAt(static_cast<unsigned>(element.partId));
        if (listed != nullptr && holds(*listed, set, element.id))
            return listed;
    }
    // Fallback: every component is gathered in tree order, and the first one that holds the
    // element wins. When none holds it, the answer is null.
    std::vector<CComponentEntity*> components;
    CCollectComponentVisitor visitor(&components);
    model->root->accept(visitor);
    const auto found = std::find_if(components.begin(), components.end(), [&](auto* candidate) {
        return holds(*candidate, set, element.id);
    });
    return found != components.end() ? *found : nullptr;
}
