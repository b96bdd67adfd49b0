#include "view/CGLIndexBatches.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Stored {
    std::vector<std::uint32_t> indices;
    std::size_t batches = 0;
    std::size_t wideBatches = 0;
};

// The run's indices read back batch by batch, as the replay draws them.
Stored readBack(const CGLIndexBatches& store, std::size_t first, std::size_t count) {
    Stored stored;
    for (std::size_t p = first; p < first + count; ++p) {
        const CGLIndexBatches::Batch& batch = store.batch(p);
        for (std::size_t i = 0; i < batch.count; ++i) {
            stored.indices.push_back(batch.wide
                                         ? store.wideIndices()[batch.first + i]
                                         : batch.base + store.shortIndices()[batch.first + i]);
        }
        ++stored.batches;
        stored.wideBatches += batch.wide ? 1 : 0;
    }
    return stored;
}

// Triangles along a strip of vertices from `from`, `count` of them, `stride` apart.
std::vector<std::uint32_t> strip(std::uint32_t from, std::uint32_t count, std::uint32_t stride) {
    std::vector<std::uint32_t> indices;
    for (std::uint32_t t = 0; t < count; ++t) {
        const std::uint32_t a = from + t * stride;
        indices.insert(indices.end(), {a, a + stride, a + stride / 2});
    }
    return indices;
}

// Whatever batches a run is cut into, its indices read back in their order; 16 bits where the
// primitives allow, one batch of 32 bits where they do not.
TEST(CGLIndexBatches, ReadsBackEveryRunInOrder) {
    struct Case {
        std::string what;
        std::vector<std::uint32_t> indices;
        std::size_t batches;
        std::size_t wideBatches;
    } cases[] = {
        {"within 16 bits", strip(7, 1000, 2), 1, 0},
        {"climbing past 16 bits", strip(0, 60000, 4), 4, 0},
        {"reaching back into the last batch",
         [] {
             std::vector<std::uint32_t> v = strip(0, 20000, 4);
             v.insert(v.end(), {80000, 79000, 78000, 81000, 76500, 80500});
             return v;
         }(),
         2, 0},
        {"a triangle wider than 16 bits",
         [] {
             std::vector<std::uint32_t> v = strip(0, 100, 2);
             v.insert(v.end(), {5, 6, 70000});
             std::vector<std::uint32_t> after = strip(10, 100, 2);
             v.insert(v.end(), after.begin(), after.end());
             return v;
         }(),
         1, 1},
        {"many short batches",
         [] {
             std::vector<std::uint32_t> v;
             for (std::uint32_t t = 0; t < 50; ++t)
                 v.insert(v.end(), {t % 2 * 200000, t % 2 * 200000 + 1, t % 2 * 200000 + 2});
             return v;
         }(),
         1, 1},
    };
    for (const Case& c : cases) {
        CGLIndexBatches store;
        store.beginRun(3);
        for (std::size_t i = 0; i < c.indices.size(); i += 3)
            store.add(&c.indices[i], 3);
        EXPECT_EQ(store.openCount(), c.indices.size()) << c.what;
        std::size_t first = 0;
        std::size_t count = 0;
        store.endRun(first, count);
        const Stored stored = readBack(store, first, count);
        EXPECT_EQ(stored.indices, c.indices) << c.what;
        EXPECT_EQ(stored.batches, c.batches) << c.what;
        EXPECT_EQ(stored.wideBatches, c.wideBatches) << c.what;
    }
}

// Rewriting the open run maps every index and cuts the run again; the runs before it stay.
TEST(CGLIndexBatches, RewritesTheOpenRunOnly) {
    CGLIndexBatches store;
    const std::vector<std::uint32_t> before = {1, 2, 3, 4, 5, 6};
    store.beginRun(3);
    store.add(&before[0], 3);
    store.add(&before[3], 3);
    std::size_t firstBefore = 0;
    std::size_t countBefore = 0;
    store.endRun(firstBefore, countBefore);

    const std::vector<std::uint32_t> open = strip(10, 30, 2);
    store.beginRun(3);
    for (std::size_t i = 0; i < open.size(); i += 3)
        store.add(&open[i], 3);
    // Mapped far away, the run needs a batch of its own.
    store.rewrite([](std::uint32_t index) { return index + 100000; });
    std::size_t first = 0;
    std::size_t count = 0;
    store.endRun(first, count);

    EXPECT_EQ(readBack(store, firstBefore, countBefore).indices, before);
    std::vector<std::uint32_t> moved = open;
    for (std::uint32_t& index : moved)
        index += 100000;
    EXPECT_EQ(readBack(store, first, count).indices, moved);
    EXPECT_EQ(store.indexCount(), before.size() + open.size());
}

} // namespace
