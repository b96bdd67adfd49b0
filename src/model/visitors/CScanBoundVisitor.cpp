/*
 * Walks the tree from the model's root and prunes hidden groups. For each visible component that
 * lists elements, it merges the component's own bound into the box and adds up the positions of
 * the nodes of its shown elements. scanModel then stores the box on the model, and also the
 * averaged centroid when at least one node was counted.
 */
#include "model/visitors/CScanBoundVisitor.h"

#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"

void CScanBoundVisitor::visitBranchGroup(CBranchGroup& group) {
    scanGroup(group);
}

void CScanBoundVisitor::scanGroup(CEntityGroup& group) {
    if (visibleOnly && !group.isVisible()) {
        return;
    }
    visitChildren(group, *this);
}

void CScanBoundVisitor::scanComponent(CComponentEntity& component) {
    if ((visibleOnly && !component.isVisible()) || component.elementIds->empty()) {
        return;
    }
    if (first) {
        // The first component that yields a bound replaces the zero box instead of merging with
        // it, since merging [5, 10] into the zero box would give [0, 10]. A failed bound leaves
        // first set, so the next component tries again.
        first = !component.computeBound(box);
    } else {
        CFloatBox local;
        if (component.computeBound(local)) {
            box.merge(local);
        }
    }
    CElementSet* elementSet = component.getElementSet();
    CNodeSet* nodeSet = component.getNodeSet();
    if (elementSet == nullptr || nodeSet == nullptr) {
        return;
    }
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    unsigned n = 0;
    for (unsigned id : *component.elementIds) {
        const CElement* element = elementSet->find(id);
        if (element == nullptr || (element->flags & CElement::shown) == 0) {
            continue;
        }
        for (unsigned j = 0; j < element->nodeCount(); ++j) {
            if (const CNode* node = nodeSet->find(element->nodes[j])) {
                x += node->x;
                y += node->y;
                z += node->z;
                ++n;
            }
        }
    }
    // A node is added once for each shown element that uses it, so a node shared by four elements
    // weighs four times in the centroid.
    sumX += x;
    sumY += y;
    sumZ += z;
    count += n;
}

bool CScanBoundVisitor::scanModel(CModel* model, CFloatBox& box, Point3<float>& centroid) {
    if (model == nullptr || model->root == nullptr) {
        return false;
    }
    CScanBoundVisitor visitor(model);
    model->root->accept(visitor);
    box = visitor.box;
    model->bounds = visitor.box;
    model->hasCentroid = visitor.count != 0;
    if (visitor.count == 0) {
        return false;
    }
    const double n = visitor.count;
    centroid =
        Point3<float>(static_cast<float>(visitor.sumX / n), static_cast<float>(visitor.sumY / n),
                      static_cast<float>(visitor.sumZ / n));
    model->centroid = centroid;
    return true;
}
