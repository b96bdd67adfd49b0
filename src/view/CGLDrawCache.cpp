#include "view/CGLDrawCache.h"

#include <algorithm>

void CGLDrawCache::draw(const CComponentEntity& component, const CGLDrawKey& key,
                        const std::function<void(CGLArrayRecording*)>& send) {
    Entry& entry = entries[&component];
    entry.frame = frame;
    const bool same = entry.sent && entry.key == key;
    if (same && entry.recording == nullptr && !entry.sendOnly) {
        auto recording = std::make_unique<CGLArrayRecording>(4 * key.elementCount + key.nodeCount,
                                                             byteBudget(key));
        send(recording.get());
        recording->finish();
        ++recorded;
        // Only a recording worth replaying is kept: a model of many small parts would
        // otherwise hold an empty one for each.
        if (recording->replayable() && recording->bytes() <= byteBudget(key))
            entry.recording = std::move(recording);
        else
            entry.sendOnly = true;
    }
    if (same && entry.recording != nullptr) {
        entry.recording->replay();
        return;
    }
    if (!same) {
        entry.recording.reset();
        entry.key = key;
        entry.sent = true;
        entry.sendOnly = false;
    }
    send(nullptr);
}

// Where neighbouring faces share no normal (a curved mesh), every corner is a vertex of its own
// and the arrays hold about as much again as the model: past this budget a component is sent
// in every paint instead of doubling its memory for a faster replay.
std::size_t CGLDrawCache::byteBudget(const CGLDrawKey& key) const {
    const std::size_t count = std::max<std::size_t>({key.elementCount, key.nodeCount, 1});
    return bytesPerElement > unlimited / count ? unlimited : bytesPerElement * count;
}

void CGLDrawCache::endFrame() {
    std::erase_if(entries, [this](const auto& item) { return item.second.frame != frame; });
}

std::size_t CGLDrawCache::replayed() const {
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(),
                      [](const auto& item) { return item.second.recording != nullptr; }));
}

std::size_t CGLDrawCache::bytes() const {
    std::size_t total = 0;
    for (const auto& [component, entry] : entries) {
        if (entry.recording != nullptr) {
            total += entry.recording->bytes();
        }
    }
    return total;
}
