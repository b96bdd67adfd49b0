/*
 * Maps float positions to node ids by open addressing with linear probing in a power-of-two slot
 * array, where id 0 marks an empty slot. findOrAdd grows the array before probing so that at most
 * half the slots are used, which leaves an empty slot for every probe to stop on.
 */
#include "formats/mesh/VertexMergeTable.h"

#include <algorithm>
#include <bit>

namespace {

constexpr std::size_t firstSize = 1024;

std::uint64_t mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

} // namespace

std::size_t VertexMergeTable::home(float x, float y, float z) const {
    const std::uint64_t a = std::bit_cast<std::uint32_t>(x);
    const std::uint64_t b = std::bit_cast<std::uint32_t>(y);
    const std::uint64_t c = std::bit_cast<std::uint32_t>(z);
    // The bit patterns of x and y fill one 64-bit word and z is mixed in; the mask picks a slot
    // only because the slot count is a power of two.
    return static_cast<std::size_t>(mix((a << 32 | b) ^ mix(c))) & (slots_.size() - 1);
}

unsigned VertexMergeTable::findOrAdd(float x, float y, float z, unsigned newId) {
    // +0.0f turns -0 into +0, so that both hash alike.
    x += 0.0f;
    y += 0.0f;
    z += 0.0f;
    // Runs before the lookup, so it may grow the table even when the position is already stored:
    // with 1024 slots and 512 used, the next call doubles to 2048.
    if ((used_ + 1) * 2 > slots_.size()) {
        growSlots();
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = home(x, y, z);; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.id == 0) {
            slot = Slot{x, y, z, newId};
            ++used_;
            return 0;
        }
        if (slot.x == x && slot.y == y && slot.z == z) {
            return slot.id;
        }
    }
}

void VertexMergeTable::growSlots() {
    rehash(slots_.empty() ? firstSize : slots_.size() * 2);
}

void VertexMergeTable::reserve(std::size_t positions) {
    // 3000 positions want 6000 slots, rounded up to 8192; never fewer than 1024.
    const std::size_t wanted = std::bit_ceil(std::max(positions * 2, firstSize));
    if (wanted > slots_.size()) {
        rehash(wanted);
    }
}

void VertexMergeTable::rehash(std::size_t slotCount) {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(slotCount, Slot{});
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.id != 0) {
            std::size_t i = home(slot.x, slot.y, slot.z);
            while (slots_[i].id != 0) {
                i = (i + 1) & mask;
            }
            slots_[i] = slot;
        }
    }
}

void VertexMergeTable::clear() {
    slots_.clear();
    used_ = 0;
}
