#pragma once

#include "view/CContour.h"

// A value set with one value per element: every element of the sources goes, whole, into the
// level component of its value's level and is drawn flat in that level's colour. The level
// components own no sets; their ids resolve through the contour against the coloured sources'
// set.
class CElementalContour : public CContour {
public:
    using CContour::CContour;

    int getKind() const override { return elemental; }

protected:
    void build() override;
};
