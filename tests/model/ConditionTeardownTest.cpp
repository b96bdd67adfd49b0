// Watches the order in which a model's condition data gives its memory back, through the
// frees that the test executable's allocation functions record.
#include "AllocationLog.h"
#include "model/conditions/CCondition.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Where in the recorded frees the block that holds `first` went; an array with a
// destructor is freed from a cookie just before its first item.
long freedAt(const void* first) {
    const auto* item = static_cast<const char*>(first);
    for (std::size_t i = 0; i < allocation_log::freedCount(); ++i) {
        const auto* p = static_cast<const char*>(allocation_log::freed(i));
        if (p <= item && item - p <= 16) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

template <class Set> const void* firstBlock(const Set& set) {
    return set.storage().lastBlock();
}

TEST(CCondition, GivesItsSetsBackFromTheLastToTheFirstThenTheMeshName) {
    auto* condition = new CCondition;
    condition->meshName = L"a mesh name far longer than any short-string buffer";
    condition->materials.add(1, CMaterial(1, 1, 1, 2, 3, 4, 5));
    const std::vector<const void*> inOrder = {
        firstBlock(condition->materials),
        firstBlock(condition->shapeExtras),
        firstBlock(condition->thermalNodeConditions),
        firstBlock(condition->thermalElementConditions),
        firstBlock(condition->mechanicalNodeConditions),
        firstBlock(condition->mechanicalElementConditions),
        firstBlock(condition->fixedNodeConditions),
        firstBlock(condition->fluidNodeConditions),
        condition->meshName.data(),
    };
    allocation_log::recordFrees();
    delete condition;
    allocation_log::stopRecording();
    std::vector<long> positions;
    for (const void* p : inOrder) {
        positions.push_back(freedAt(p));
    }
    const long name = positions.back();
    ASSERT_GE(name, 0);
    for (std::size_t i = 0; i + 1 < positions.size(); ++i) {
        ASSERT_GE(positions[i], 0) << "set " << i + 1 << " was not freed";
        EXPECT_LT(positions[i], name) << "set " << i + 1 << " after the mesh name";
        if (i > 0) {
            EXPECT_LT(positions[i], positions[i - 1]) << "set " << i + 1 << " after set " << i;
        }
    }
}

} // namespace
