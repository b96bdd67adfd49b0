/*
 * Creates contours of the kind a ruler asks for, names them after their sources, and can refuse a
 * name the contour group already holds. fits applies the same rule as the choice made here, one
 * kind at a time.
 */
#include "view/CContourFactory.h"

#include "model/tree/CComponentEntity.h"
#include "model/tree/CEntityGroup.h"
#include "model/values/CRuler.h"
#include "model/values/CValueSet.h"
#include "view/CElementalContour.h"
#include "view/CGradualContour.h"
#include "view/CSeparatedContour.h"

namespace {

std::unique_ptr<CContour> ofKind(const std::wstring& name,
                                 const std::vector<CComponentEntity*>& sources, CRuler* ruler) {
    // Per-element values take precedence: a per-element ruler gets an elemental contour whatever
    // its separate flag, and fits likewise refuses banded and smooth for it.
    if (ruler->location == CValueSet::perElement) {
        return std::make_unique<CElementalContour>(name, sources, ruler);
    }
    if (ruler->separate) {
        return std::make_unique<CSeparatedContour>(name, sources, ruler);
    }
    return std::make_unique<CGradualContour>(name, sources, ruler);
}

} // namespace

std::unique_ptr<CContour> CContourFactory::create(const CEntityGroup* contourGroup,
                                                  const std::wstring& name,
                                                  const std::vector<CComponentEntity*>& sources,
                                                  CRuler* ruler, bool forceNew) {
    if (ruler == nullptr) {
        return nullptr;
    }
    // Sources A, a null one and B give the name Contour[A,,B]; an empty source list gives
    // Contour[].
    const std::wstring contourName = name.empty() ? makeName(sources) : name;
    if (!forceNew && exists(contourGroup, contourName)) {
        return nullptr;
    }
    std::unique_ptr<CContour> contour = ofKind(contourName, sources, ruler);
    // The contour is updated before any group holds it, so update's search starts from the first
    // source's parent, not from the contour group.
    contour->update(ruler);
    return contour;
}

std::wstring CContourFactory::makeName(const std::vector<CComponentEntity*>& sources) {
    std::wstring name = L"Contour[";
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (i != 0) {
            name += L",";
        }
        if (sources[i] != nullptr) {
            name += sources[i]->name;
        }
    }
    return name + L"]";
}

bool CContourFactory::exists(const CEntityGroup* contourGroup, const std::wstring& name) {
    return contourGroup != nullptr && contourGroup->findChildByName(name) != nullptr;
}

bool CContourFactory::fits(int kind, const CRuler& ruler) {
    switch (kind) {
    case CContour::smooth:
        return !ruler.separate && ruler.location == CValueSet::perNode;
    case CContour::banded:
        return ruler.separate && ruler.location == CValueSet::perNode;
    case CContour::elemental:
        return ruler.location == CValueSet::perElement;
    default:
        return false;
    }
}
