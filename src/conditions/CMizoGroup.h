#pragma once

#include "conditions/CMizo.h"
#include "conditions/CMizoGroupWorker.h"

#include <cstdint>
#include <vector>

// The grooves of one groove section of a pad, with the group's angle (radians), how the end
// points of its grooves follow from them (the end-point mode) and the groove length. The
// worker is built without a thread and is not set up to mark anything.
class CMizoGroup {
public:
    static constexpr std::int32_t centreMode = 0;
    static constexpr std::int32_t startAndLengthMode = 1;
    static constexpr std::int32_t startAndEndMode = 2;

    CMizoGroup() = default;
    virtual ~CMizoGroup() = default;
    CMizoGroup(const CMizoGroup&) = delete;
    CMizoGroup& operator=(const CMizoGroup&) = delete;

    // Mode 0: the length to both sides of the groove point; mode 1: the length from it along
    // the group's and the groove's angle; mode 2: the groove's own end point. Any other mode
    // leaves the outputs as they were.
    static void getMizoEndPoints(const CMizoGroup& group, const CMizo& groove, double& startX,
                                 double& startY, double& endX, double& endY);

    CMizoGroupWorker worker{true};
    double angle = 0.0;
    std::vector<CMizo> grooves;
    std::int32_t mode = centreMode;
    double length = 0.0;
};
