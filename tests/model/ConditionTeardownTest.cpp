// Watches the order in which a model's condition data gives its memory back. The test
// executable's allocation functions are replaced by malloc-based ones that can record the
// pointers they free.
#include "model/conditions/CCondition.h"

#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <vector>

namespace {

bool recording = false;
std::array<void*, 64> freed;
std::size_t freedCount = 0;

void* allocate(std::size_t size) {
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void release(void* p) noexcept {
    if (recording && p != nullptr && freedCount < freed.size()) {
        freed[freedCount++] = p;
    }
    std::free(p);
}

} // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    release(p);
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}

namespace {

// Where in the recorded frees the block that holds `first` went; an array with a
// destructor is freed from a cookie just before its first item.
long freedAt(const void* first) {
    const auto* item = static_cast<const char*>(first);
    for (std::size_t i = 0; i < freedCount; ++i) {
        const auto* p = static_cast<const char*>(freed[i]);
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
    freedCount = 0;
    recording = true;
    delete condition;
    recording = false;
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
