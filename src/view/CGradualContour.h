#pragma once

#include "model/containers/CMultiListArray.h"
#include "view/CContour.h"

#include <memory>

// A value set with one value per node: every node takes the flat colour of its level, and the
// sources' elements are drawn unlit with those colours at their corners, so the view blends them
// across each face. The first child, "Contour", lists the valued sources' elements and resolves
// them through this contour against their sets; an element with a node that has no value, or a
// missing one, is drawn in its source's own look instead.
class CGradualContour : public CContour {
public:
    using CContour::CContour;

    // Red, green, blue and alpha 1 per coloured node; a node without a colour has no list.
    const CMultiListArray<float, 4>* getNodeColors() const override { return nodeColors.get(); }
    // The colours belong to the nodes of the "Contour" child alone: the other children are
    // drawn in their own look, over nodes of the same ids in other sets too.
    const CMultiListArray<float, 4>* getNodeColors(const CEntityNode& child) const override {
        return &child == faces ? nodeColors.get() : nullptr;
    }
    int getKind() const override { return smooth; }

protected:
    void build() override;

private:
    // True when a node of the set has no value, or a missing one.
    bool colorNodes();

    std::unique_ptr<CMultiListArray<float, 4>> nodeColors;
    const CEntityNode* faces = nullptr;
};
