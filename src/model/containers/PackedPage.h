#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

// The cells of one page of 4096 that holds few entries: only the cells in use, in offset
// order. The page is split into 64 groups of 64 offsets; each group in use has a word whose
// bits say which of its offsets have a cell and the number of cells before it, so finding a
// cell takes two bit counts however full the page is, and a walk visits the cells in offset
// order. The page is one allocation: this header, the words of the groups in use, their
// counts, then the cells. It holds at most 65535 cells; its owner turns a fuller page into a
// plain array long before.
template <class T> class PackedPage {
    static_assert(std::is_trivially_copyable_v<T>, "packed cells are moved as bytes");

public:
    static constexpr unsigned groupShift = 6;
    static constexpr unsigned groupCells = 1u << groupShift;
    static constexpr unsigned groupCount = 64;
    static constexpr unsigned pageCells = groupCells * groupCount;

    // The cells in use from an offset on: the first and how many follow it without a gap.
    struct Span {
        unsigned first;
        unsigned length;
    };

    // An empty page with room for the given cells and groups; throws std::bad_alloc.
    static PackedPage* make(unsigned cellRoom, unsigned groupRoom) {
        void* memory = std::malloc(sizeFor(cellRoom, groupRoom));
        if (memory == nullptr) {
            throw std::bad_alloc();
        }
        auto* page = new (memory) PackedPage;
        page->cellRoom_ = static_cast<std::uint16_t>(cellRoom);
        page->groupRoom_ = static_cast<std::uint8_t>(groupRoom);
        return page;
    }
    static void release(PackedPage* page) { std::free(page); }

    // A copy of this page with room for one more cell at the offset, the room growing by half
    // again where it runs out, up to cellLimit cells; throws std::bad_alloc and leaves this
    // page as it was.
    PackedPage* grownFor(unsigned offset, unsigned cellLimit) const {
        const unsigned cells =
            count_ < cellRoom_ ? cellRoom_ : std::min(cellLimit, cellRoom_ + cellRoom_ / 2u + 1u);
        const bool newGroup = (groups_ & groupBit(offset)) == 0;
        const unsigned groups = newGroup && groupsUsed() == groupRoom_
                                    ? std::min(groupCount, groupRoom_ + groupRoom_ / 2u + 1u)
                                    : groupRoom_;
        PackedPage* page = make(cells, groups);
        page->groups_ = groups_;
        page->count_ = count_;
        const unsigned used = groupsUsed();
        std::copy_n(words(), used, page->words());
        std::copy_n(before(), used, page->before());
        std::memcpy(static_cast<void*>(page->cellArray()), cellArray(), count_ * sizeof(T));
        return page;
    }

    unsigned count() const { return count_; }

    // The cell of an offset, or null when the page has none.
    T* find(unsigned offset) {
        return const_cast<T*>(static_cast<const PackedPage*>(this)->find(offset));
    }
    const T* find(unsigned offset) const {
        const std::uint64_t group = groupBit(offset);
        if ((groups_ & group) == 0) {
            return nullptr;
        }
        const unsigned rank = bitsBelow(groups_, group);
        const std::uint64_t word = words()[rank];
        const std::uint64_t bit = std::uint64_t{1} << (offset & (groupCells - 1));
        if ((word & bit) == 0) {
            return nullptr;
        }
        return cellArray() + before()[rank] + bitsBelow(word, bit);
    }

    bool hasRoomFor(unsigned offset) const {
        return count_ < cellRoom_ &&
               ((groups_ & groupBit(offset)) != 0 || groupsUsed() < groupRoom_);
    }

    // A new cell, value-initialised, for an offset that has none, on a page with room for it.
    T* insert(unsigned offset) {
        const std::uint64_t group = groupBit(offset);
        const unsigned rank = bitsBelow(groups_, group);
        const unsigned used = groupsUsed();
        std::uint64_t* word = words();
        std::uint16_t* counts = before();
        if ((groups_ & group) == 0) {
            const std::uint16_t first = rank < used ? counts[rank] : count_;
            std::memmove(word + rank + 1, word + rank, (used - rank) * sizeof(std::uint64_t));
            std::memmove(counts + rank + 1, counts + rank, (used - rank) * sizeof(std::uint16_t));
            word[rank] = 0;
            counts[rank] = first;
            groups_ |= group;
        }
        const std::uint64_t bit = std::uint64_t{1} << (offset & (groupCells - 1));
        const unsigned position = counts[rank] + bitsBelow(word[rank], bit);
        T* cells = cellArray();
        std::memmove(static_cast<void*>(cells + position + 1), cells + position,
                     (count_ - position) * sizeof(T));
        word[rank] |= bit;
        for (unsigned later = rank + 1, groups = groupsUsed(); later < groups; ++later) {
            ++counts[later];
        }
        ++count_;
        cells[position] = T{};
        return cells + position;
    }

    // Drops the cells of the offset and every later one.
    void truncate(unsigned offset) {
        const std::uint64_t group = groupBit(offset);
        const unsigned rank = bitsBelow(groups_, group);
        std::uint64_t kept = groups_ & (group - 1);
        unsigned cells = rank < groupsUsed() ? before()[rank] : count_;
        if ((groups_ & group) != 0) {
            std::uint64_t& word = words()[rank];
            word &= (std::uint64_t{1} << (offset & (groupCells - 1))) - 1;
            cells += bitCount(word);
            if (word != 0) {
                kept |= group;
            }
        }
        groups_ = kept;
        count_ = static_cast<std::uint16_t>(cells);
    }

    // The first cell in use at or after the offset; first is pageCells when there is none.
    Span nextSpan(unsigned from) const {
        const unsigned firstGroup = from >> groupShift;
        for (std::uint64_t left = groups_ & ~(groupBit(from) - 1); left != 0; left &= left - 1) {
            const unsigned group = static_cast<unsigned>(std::countr_zero(left));
            std::uint64_t word = words()[bitsBelow(groups_, std::uint64_t{1} << group)];
            if (group == firstGroup) {
                word &= ~std::uint64_t{0} << (from & (groupCells - 1));
            }
            if (word != 0) {
                const unsigned bit = static_cast<unsigned>(std::countr_zero(word));
                return {group * groupCells + bit,
                        static_cast<unsigned>(std::countr_one(word >> bit))};
            }
        }
        return {pageCells, 0};
    }

    // Calls f(offset, cell) for every cell, in offset order.
    template <class F> void forEach(F f) const {
        const T* cell = cellArray();
        const std::uint64_t* word = words();
        for (std::uint64_t left = groups_; left != 0; left &= left - 1, ++word) {
            const unsigned first = static_cast<unsigned>(std::countr_zero(left)) * groupCells;
            for (std::uint64_t bits = *word; bits != 0; bits &= bits - 1) {
                f(first + static_cast<unsigned>(std::countr_zero(bits)), *cell++);
            }
        }
    }

    // What the page takes from the heap.
    std::size_t bytes() const { return sizeFor(cellRoom_, groupRoom_); }

private:
    PackedPage() = default;

    // The set bits of a word. The build targets processors without a bit-count instruction,
    // for which std::popcount calls into the runtime library; this stays inline.
    static unsigned bitCount(std::uint64_t word) {
        word -= (word >> 1) & 0x5555555555555555u;
        word = (word & 0x3333333333333333u) + ((word >> 2) & 0x3333333333333333u);
        word = (word + (word >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
        return static_cast<unsigned>((word * 0x0101010101010101u) >> 56);
    }

    static std::uint64_t groupBit(unsigned offset) {
        return std::uint64_t{1} << (offset >> groupShift);
    }
    // The set bits of the word below the bit.
    static unsigned bitsBelow(std::uint64_t word, std::uint64_t bit) {
        return bitCount(word & (bit - 1));
    }
    unsigned groupsUsed() const { return bitCount(groups_); }

    static std::size_t countsOffset(unsigned groupRoom) {
        return sizeof(PackedPage) + groupRoom * sizeof(std::uint64_t);
    }
    static std::size_t cellsOffset(unsigned groupRoom) {
        const std::size_t end = countsOffset(groupRoom) + groupRoom * sizeof(std::uint16_t);
        return (end + alignof(T) - 1) / alignof(T) * alignof(T);
    }
    static std::size_t sizeFor(unsigned cellRoom, unsigned groupRoom) {
        return cellsOffset(groupRoom) + cellRoom * sizeof(T);
    }

    std::uint64_t* words() const {
        return reinterpret_cast<std::uint64_t*>(start() + sizeof(PackedPage));
    }
    std::uint16_t* before() const {
        return reinterpret_cast<std::uint16_t*>(start() + countsOffset(groupRoom_));
    }
    T* cellArray() const { return reinterpret_cast<T*>(start() + cellsOffset(groupRoom_)); }
    char* start() const { return reinterpret_cast<char*>(const_cast<PackedPage*>(this)); }

    // Bit g: group g has cells; the words and counts hold the groups in use in group order.
    std::uint64_t groups_ = 0;
    std::uint16_t count_ = 0;
    std::uint16_t cellRoom_ = 0;
    std::uint8_t groupRoom_ = 0;
};
