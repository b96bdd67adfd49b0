#pragma once

#include "platform/LargeArrayAllocator.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The indices of a recording's runs of primitives, kept as they come: in batches of 16-bit
// offsets from a base vertex where a batch's primitives lie within 65536 vertices of each other,
// and as 32-bit indices for a run whose primitives do not (a primitive that spans more, or many
// short batches, which would cost a draw each). Batches are drawn in order, so the primitives keep
// their order.
class CGLIndexBatches {
public:
    struct Batch {
        std::uint32_t base = 0;
        std::size_t first = 0;
        std::size_t count = 0;
        bool wide = false;
    };

    // A run of primitives of `step` indices each (0: the run is one primitive).
    void beginRun(unsigned step);
    // One whole primitive of the open run.
    void add(const std::uint32_t* primitive, std::size_t count);
    // How many indices the open run holds.
    std::size_t openCount() const { return runCount; }
    // Every index of the open run becomes f(index); the run is cut into batches again.
    template <class F> void rewrite(F f) {
        std::vector<std::uint32_t> all = takeOpenRun();
        for (std::uint32_t& index : all) {
            index = f(index);
        }
        const std::size_t step = runStep != 0 ? runStep : all.size();
        for (std::size_t i = 0; i + step <= all.size() && step != 0; i += step) {
            add(&all[i], step);
        }
    }
    // Ends the open run: its batches are batches()[first, first + count).
    void endRun(std::size_t& first, std::size_t& count);

    const Batch& batch(std::size_t i) const { return batches_[i]; }
    const std::uint16_t* shortIndices() const { return shorts.data(); }
    const std::uint32_t* wideIndices() const { return wides.data(); }
    std::size_t indexCount() const { return shorts.size() + wides.size(); }
    // Room for this many indices without growing.
    void reserve(std::size_t indices);
    void shrinkToFit();
    std::size_t bytes() const;

private:
    template <class T> using Array = std::vector<T, platform::LargeArrayAllocator<T>>;

    // Primitives that a new batch lets reach below its first one, in vertices.
    static constexpr std::uint32_t reachBack = 4096;

    bool fitsOpenBatch(const std::uint32_t* primitive, std::size_t count) const;
    void startBatch(std::uint32_t low, std::uint32_t high);
    // The open run's batches become one batch of 32-bit indices.
    void widenRun();
    std::vector<std::uint32_t> takeOpenRun();

    std::vector<Batch> batches_;
    Array<std::uint16_t> shorts;
    Array<std::uint32_t> wides;
    std::size_t runFirstBatch = 0;
    std::size_t runCount = 0;
    unsigned runStep = 0;
    bool runWide = false;
    bool batchOpen = false;
};
