#pragma once

#include "foundation/ColorRef.h"
#include "view/CGLArrayRecording.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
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
    bool pushedBack = false;

    bool operator==(const CGLDrawKey&) const = default;
};

// The drawing of each component, recorded in vertex arrays and replayed in later paints, so that a
// paint does not send every vertex again. A component is sent as it is in the first paint under a
// new key, so that the first picture after a change or a load costs no more than sending, and is
// recorded and replayed in the next one, which costs about as much as sending; its recording is
// dropped when the component was not drawn in a whole frame (hidden, or gone with its model). A
// drawing that arrays cannot replay exactly, or whose arrays would pass the memory budget, is sent
// as it is in every paint under its key.
// Replaying needs the view's context current; the recordings hold no GL objects.
class CGLDrawCache {
public:
    CGLDrawCache() = default;
    CGLDrawCache(const CGLDrawCache&) = delete;
    CGLDrawCache& operator=(const CGLDrawCache&) = delete;

    // Replays the component's recording when it was made under `key`; otherwise, when the last
    // paint sent it under `key`, records what `send` sends into the recording it is given and
    // replays that; otherwise, or when the recording cannot be replayed, has it sent as it is
    // (given null).
    void draw(const CComponentEntity& component, const CGLDrawKey& key,
              const std::function<void(CGLArrayRecording*)>& send);
    // Brackets one drawing of the whole tree: endFrame drops the recordings of the components
    // that were not drawn since beginFrame.
    void beginFrame() { ++frame; }
    void endFrame();
    void clear() { entries.clear(); }

    std::size_t size() const { return entries.size(); }
    // How many drawings were recorded so far.
    unsigned recordings() const { return recorded; }
    // How many of the drawings held are replayed rather than sent.
    std::size_t replayed() const;
    // Bytes the recordings hold.
    std::size_t bytes() const;

    // What a recording may hold for each element (or node, when it has more nodes) of its
    // component; a larger one is dropped and its component sent. Tests of the replay lift it.
    static constexpr std::size_t defaultBytesPerElement = 48;
    static constexpr std::size_t unlimited = std::numeric_limits<std::size_t>::max();
    void setBytesPerElement(std::size_t bytes) { bytesPerElement = bytes; }
    std::size_t byteBudget(const CGLDrawKey& key) const;

private:
    struct Entry {
        std::unique_ptr<CGLArrayRecording> recording;
        CGLDrawKey key;
        unsigned frame = 0;
        // Sent under `key` in an earlier paint.
        bool sent = false;
        // Recorded under `key`, but not worth keeping: sent in every paint.
        bool sendOnly = false;
    };

    std::unordered_map<const CComponentEntity*, Entry> entries;
    unsigned frame = 0;
    unsigned recorded = 0;
    std::size_t bytesPerElement = defaultBytesPerElement;
};
