#pragma once

#include "conditions/CMizoGroup.h"
#include "conditions/CPressuredPlate.h"

#include <cstdint>
#include <memory>
#include <vector>

// Something a pad carries along: it can copy itself.
class CPadAttachment {
public:
    virtual ~CPadAttachment() = default;
    virtual std::unique_ptr<CPadAttachment> clone() const = 0;
};

// A polishing pad: the plate with its groove groups, in the order they were added (the
// pitch sections of a file, then its segment sections). The pad owns its groups and its
// attachment.
class CPolishPad : public CPressuredPlate {
public:
    CPolishPad() = default;
    ~CPolishPad() override = default;
    CPolishPad(const CPolishPad&) = delete;
    CPolishPad& operator=(const CPolishPad&) = delete;

    CMizoGroup* addGroup();
    // Deletes the groups, in order, and the attachment.
    void deleteGroups();
    void setAttachment(std::unique_ptr<CPadAttachment> item);
    // A new pad with copies of the groups (grooves, angle, mode, length; each with a fresh
    // worker), the pad flag and a copy of the attachment. Its grids are new and empty.
    std::unique_ptr<CMatrix<double>> newInstance() const override;

    std::int32_t padFlag = 1;
    std::vector<std::unique_ptr<CMizoGroup>> groups;
    std::unique_ptr<CPadAttachment> attachment;
};
