#pragma once

#include "model/containers/CMultiListArray.h"
#include "view/CContour.h"

#include <memory>

// A value set with one value per node: every node takes the flat colour of its level, and the
// sources' elements are drawn unlit with those colours at their corners, so the view blends them
// across each face. The one child, "Contour", lists the valued sources' elements and resolves
// them through this contour against the source group's sets.
class CGradualContour : public CContour {
public:
    using CContour::CContour;

    // Red, green, blue and alpha 1 per coloured node; a node without a colour has no list.
    const CMultiListArray<float, 4>* getNodeColors() const override { return nodeColors.get(); }
    int getKind() const override { return smooth; }

protected:
    void build() override;

private:
    void colorNodes();

    std::unique_ptr<CMultiListArray<float, 4>> nodeColors;
};
