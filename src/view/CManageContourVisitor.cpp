#include "view/CManageContourVisitor.h"

#include "model/tree/CBranchGroup.h"
#include "view/CContour.h"
#include "view/CContourFactory.h"

#include <memory>

CManageContourVisitor::~CManageContourVisitor() {
    delete newContour;
}

void CManageContourVisitor::visitContour(CEntityGroup& group) {
    oldContour = nullptr;
    newContour = nullptr;
    auto* contour = dynamic_cast<CContour*>(&group);
    if (contour == nullptr || ruler == nullptr) {
        return;
    }
    if (CContourFactory::fits(contour->getKind(), *ruler)) {
        contour->update(ruler);
        return;
    }
    std::unique_ptr<CContour> replacement = CContourFactory::create(
        nullptr, std::wstring(contour->name), contour->getSources(), ruler, true);
    replacement->copyAttributes(*contour);
    newContour = replacement.release();
    oldContour = contour;
}

// The end of the child list is read again after every child; a replacement takes the old
// contour's place, so the order of the children does not change.
void CManageContourVisitor::visitBranchGroup(CBranchGroup& group) {
    for (std::size_t i = 0; i < group.getChildren().size(); ++i) {
        CEntityNode* child = group.getChildren()[i];
        if (child == nullptr) {
            continue;
        }
        static_cast<CApplicationAcceptor&>(*child).accept(*this);
        if (oldContour != nullptr && newContour != nullptr) {
            group.replaceChild(oldContour, newContour);
            delete oldContour;
            oldContour = nullptr;
            newContour = nullptr;
        }
    }
}
