#pragma once

#include "foundation/ColorRef.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>

class CComponentEntity;

// Everything a component's drawing is made from: when any of it differs from what the recorded
// drawing was made under, the drawing is recorded again.
struct CGLDrawKey {
    std::uint64_t component = 0;
    std::uint64_t nodes = 0;
    std::uint64_t elements = 0;
    std::size_t elementCount = 0;
    std::size_t nodeCount = 0;
    const void* nodeColors = nullptr;
    COLORREF color = 0;
    COLORREF edgeColor = 0;
    std::array<float, 4> highlightColor = {};
    float pointSize = 0.0F;
    int kind = 0;
    int mode = 0;
    bool lit = false;
    bool contourMode = false;

    bool operator==(const CGLDrawKey&) const = default;
};

// The drawing of each component, recorded in an OpenGL display list and replayed in later paints,
// so that a paint does not send every vertex again. A component is sent as it is in the first
// paint under a new key and recorded in the next one; its list is dropped when the component was
// not drawn in a whole frame (hidden, or gone with its model). Needs the view's context current.
class CGLDrawCache {
public:
    CGLDrawCache() = default;
    CGLDrawCache(const CGLDrawCache&) = delete;
    CGLDrawCache& operator=(const CGLDrawCache&) = delete;

    // Replays the component's list when it was recorded under `key`; otherwise records what
    // `send` sends and replays it when the last paint sent it under the same key, or else sends
    // it as it is.
    // `send` is told whether it is being recorded.
    void draw(const CComponentEntity& component, const CGLDrawKey& key,
              const std::function<void(bool)>& send);
    // Brackets one drawing of the whole tree: endFrame drops the lists of the components that
    // were not drawn since beginFrame.
    void beginFrame() { ++frame; }
    void endFrame();
    // Deletes every list.
    void clear();
    // Forgets every list without deleting it: the context that held them is gone.
    void forget() { entries.clear(); }

    std::size_t size() const { return entries.size(); }
    // How many lists were recorded so far.
    unsigned recordings() const { return recorded; }

private:
    struct Entry {
        enum State { fresh, sent, recorded };
        unsigned list = 0;
        CGLDrawKey key;
        unsigned frame = 0;
        State state = fresh;
    };

    // False when no list can be had; the drawing is then sent in every paint.
    bool record(Entry& entry, const std::function<void(bool)>& send);
    static void deleteList(const Entry& entry);

    std::unordered_map<const CComponentEntity*, Entry> entries;
    unsigned frame = 0;
    unsigned recorded = 0;
};
