/*
 * Keeps a pad's groove groups as owned pointers, and newInstance builds a new pad from them group
 * by group.
 */
#include "conditions/CPolishPad.h"

CMizoGroup* CPolishPad::addGroup() {
    groups.push_back(std::make_unique<CMizoGroup>());
    // The pointer stays valid while the group is on the pad, because the vector moves only the
    // unique_ptr and not the group it owns.
    return groups.back().get();
}

void CPolishPad::deleteGroups() {
    groups.clear();
    attachment.reset();
}

void CPolishPad::setAttachment(std::unique_ptr<CPadAttachment> item) {
    attachment = std::move(item);
}

std::unique_ptr<CMatrix<double>> CPolishPad::newInstance() const {
    auto copy = std::make_unique<CPolishPad>();
    for (const std::unique_ptr<CMizoGroup>& group : groups) {
        // Null entries are skipped, so the copy can hold fewer groups than the original pad.
        if (group == nullptr) {
            continue;
        }
        CMizoGroup* added = copy->addGroup();
        added->grooves = group->grooves;
        added->angle = group->angle;
        added->mode = group->mode;
        added->length = group->length;
    }
    copy->padFlag = padFlag;
    if (attachment != nullptr) {
        copy->setAttachment(attachment->clone());
    }
    return copy;
}
