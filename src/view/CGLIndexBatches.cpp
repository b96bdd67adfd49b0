/*
 * Stores the indices of each run of primitives as pieces of 16-bit offsets from a base vertex, and
 * turns a whole run into one piece of 32-bit indices when a primitive spans too far or the pieces
 * come out short. beginRun opens a run, add appends whole primitives, takeOpenRun hands a run back
 * for rewriting, and endRun reports the run's batches and opens the next run. Every run shares the
 * batch list and both index arrays, owning their tails from runFirstBatch on, so widening or
 * taking a run only cuts those tails.
 */
#include "view/CGLIndexBatches.h"

#include <algorithm>

namespace {

// The largest offset a 16-bit index can hold; a primitive fits a batch when each index minus the
// base is at most this.
constexpr std::uint32_t span16 = 0xFFFF;

// Counts capacity, not size, so bytes() reports the memory actually held.
template <class V> std::size_t held(const V& v) {
    return v.capacity() * sizeof(typename V::value_type);
}

} // namespace

void CGLIndexBatches::beginRun(unsigned step) {
    runFirstBatch = batches_.size();
    runCount = 0;
    runStep = step;
    runWide = false;
    batchOpen = false;
}

void CGLIndexBatches::add(const std::uint32_t* primitive, std::size_t count) {
    if (count == 0) {
        return;
    }
    // Once a run is wide, each later primitive is appended unchanged to the run's single wide
    // batch.
    if (runWide) {
        wides.insert(wides.end(), primitive, primitive + count);
        batches_.back().count += count;
        runCount += count;
        return;
    }
    // For example, with base 1000 an index of 70000 gives an offset of 69000, past 65535, so a new
    // batch starts.
    if (!batchOpen || !fitsOpenBatch(primitive, count)) {
        const auto [low, high] = std::minmax_element(primitive, primitive + count);
        // The recursive call runs only once: widenRun sets runWide, so it takes the wide branch
        // above.
        if (*high - *low > span16) {
            widenRun();
            add(primitive, count);
            return;
        }
        startBatch(*low, *high);
    }
    Batch& open = batches_.back();
    for (std::size_t i = 0; i < count; ++i) {
        shorts.push_back(static_cast<std::uint16_t>(primitive[i] - open.base));
    }
    open.count += count;
    runCount += count;
}

bool CGLIndexBatches::fitsOpenBatch(const std::uint32_t* primitive, std::size_t count) const {
    // An index below the base wraps round past the window as well.
    const std::uint32_t base = batches_.back().base;
    bool fits = true;
    for (std::size_t i = 0; i < count; ++i) {
        fits = fits && primitive[i] - base <= span16;
    }
    return fits;
}

void CGLIndexBatches::startBatch(std::uint32_t low, std::uint32_t high) {
    // As far below the first primitive as the highest index allows, up to the reach back,
    // for later primitives that share older vertices.
    const std::uint32_t floor = high > span16 ? high - span16 : 0;
    Batch batch;
    // The base never exceeds low and never lies more than 65535 below high, so every offset fits;
    // for example, low 100000 and high 160000 give max(94465, 95904) = 95904.
    batch.base = std::max(floor, low > reachBack ? low - reachBack : 0);
    batch.first = shorts.size();
    batches_.push_back(batch);
    batchOpen = true;
}

// Adds the run's short offsets back to their bases into the wide array, then drops the run's short
// indices and batches in favour of one wide batch of runCount indices.
void CGLIndexBatches::widenRun() {
    Batch wide;
    wide.wide = true;
    wide.first = wides.size();
    wide.count = runCount;
    const std::size_t firstShort =
        runFirstBatch < batches_.size() ? batches_[runFirstBatch].first : shorts.size();
    for (std::size_t p = runFirstBatch; p < batches_.size(); ++p) {
        const Batch& batch = batches_[p];
        for (std::size_t i = 0; i < batch.count; ++i) {
            wides.push_back(batch.base + shorts[batch.first + i]);
        }
    }
    shorts.resize(firstShort);
    batches_.resize(runFirstBatch);
    batches_.push_back(wide);
    runWide = true;
    batchOpen = false;
}

std::vector<std::uint32_t> CGLIndexBatches::takeOpenRun() {
    std::vector<std::uint32_t> all;
    all.reserve(runCount);
    const std::size_t firstShort = runFirstBatch < batches_.size() && !batches_[runFirstBatch].wide
                                       ? batches_[runFirstBatch].first
                                       : shorts.size();
    for (std::size_t p = runFirstBatch; p < batches_.size(); ++p) {
        const Batch& batch = batches_[p];
        for (std::size_t i = 0; i < batch.count; ++i) {
            all.push_back(batch.wide ? wides[batch.first + i]
                                     : batch.base + shorts[batch.first + i]);
        }
    }
    // A wide run holds exactly one batch, the run's first, so its start marks where wides is cut.
    if (runWide) {
        wides.resize(batches_[runFirstBatch].first);
    } else {
        shorts.resize(firstShort);
    }
    batches_.resize(runFirstBatch);
    beginRun(runStep);
    return all;
}

void CGLIndexBatches::endRun(std::size_t& first, std::size_t& count) {
    // A draw costs more than the indices it saves: many short batches go as one of 32 bits.
    const std::size_t runBatches = batches_.size() - runFirstBatch;
    // For example, three batches holding 6000 indices average 2000, under 4096, so they become one
    // wide batch; a single batch stays short at any size.
    if (!runWide && runBatches > 1 && runCount / runBatches < 4096) {
        widenRun();
    }
    first = runFirstBatch;
    count = batches_.size() - runFirstBatch;
    beginRun(0);
}

void CGLIndexBatches::reserve(std::size_t indices) {
    shorts.reserve(indices);
}

void CGLIndexBatches::shrinkToFit() {
    batches_.shrink_to_fit();
    shorts.shrink_to_fit();
    wides.shrink_to_fit();
}

std::size_t CGLIndexBatches::bytes() const {
    return held(batches_) + held(shorts) + held(wides);
}
