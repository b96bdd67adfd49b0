#pragma once

#include "foundation/MessageException.h"
#include "model/containers/CArray.h"
#include "model/containers/DenseTableLimit.h"
#include "model/containers/OutOfBlockSize.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

// A block array: items held by value in blocks of a fixed power-of-two size, allocated as
// positions are needed and never moved, so pointers to stored items stay valid until the
// array is cleared or destroyed. An array is used in one way only: appending (`add`),
// appending runs of cells, or indexed (`set`).
//
// An array always counts one block, but that first block is made on its first use (a store,
// `address` inside it, or asking for `lastBlock`): a model holds many stores that stay empty,
// and making them all up front cost megabytes and milliseconds per model. Until then reads
// answer the default item, which is what a fresh block holds.
template <class T> class CAutoArray final : public CArray<T> {
public:
    static constexpr unsigned defaultBlockSize = 16384;

    explicit CAutoArray(unsigned blockSize = defaultBlockSize)
        : blockSize_(checkedBlockSize(blockSize)),
          shift_(static_cast<unsigned>(std::countr_zero(blockSize))), mask_(blockSize - 1) {}
    ~CAutoArray() override {
        for (auto& block : blocks_) {
            block.reset();
        }
    }
    CAutoArray(const CAutoArray&) = delete;
    CAutoArray& operator=(const CAutoArray&) = delete;

    // Makes sure the position lies below the capacity; true when a block was added. A block
    // that cannot be allocated leaves the array as it was and the allocation error leaves.
    // Making the first block adds none: the array counted it already.
    bool grow(unsigned position) { return makeBlocks(position) && blocks_.size() > 1; }

    T* add(const T& item) {
        if (count_ >= reach_) {
            growForAdd();
        }
        T* destination = &blocks_[count_ >> shift_][count_ & mask_];
        *destination = item;
        if (empty_) {
            empty_ = false;
            lowest_ = count_;
        }
        ++count_;
        return destination;
    }

    // Takes a run of n consecutive cells that never straddles two blocks: when the run
    // needs a new block, it starts at that block's first cell and the rest of the previous
    // block stays unused.
    T* addRun(unsigned n) {
        if (n >= blockSize_) {
            throw OutOfBlockSize();
        }
        if (n > lastPosition - count_) {
            throw OutOfIndexException();
        }
        if (grow(count_ + n)) {
            count_ = static_cast<unsigned>((blocks_.size() - 1) << shift_);
        }
        T* zone = &blocks_[count_ >> shift_][count_ & mask_];
        if (empty_) {
            empty_ = false;
            lowest_ = count_;
        }
        count_ += n;
        return zone;
    }

    void set(unsigned index, const T& value) {
        if (index >= reach_) {
            growForIndex(index);
        }
        blocks_[index >> shift_][index & mask_] = value;
        if (index >= count_) {
            count_ = index + 1;
        }
        if (empty_) {
            empty_ = false;
            lowest_ = index;
        }
        if (index < lowest_) {
            lowest_ = index;
        }
    }

    unsigned count() const override { return count_; }

    // Positions at or past the capacity answer one spare item that holds the default value
    // again at every such call, so a write through it cannot change what new blocks hold.
    T* address(unsigned position) override {
        if (position < reach_) {
            return &blocks_[position >> shift_][position & mask_];
        }
        return addressPastReach(position);
    }

    const T& get(unsigned position) const {
        if (position < reach_) {
            return blocks_[position >> shift_][position & mask_];
        }
        return defaultItem_;
    }

    // Gives every block back and starts again with one fresh block (made on its first use,
    // so the answer is always true); `lowest` keeps its value until the next store replaces it.
    bool clear() {
        blocks_.clear();
        lastBlock_ = nullptr;
        count_ = 0;
        reach_ = 0;
        empty_ = true;
        return true;
    }

    unsigned blockSize() const { return blockSize_; }
    bool isEmpty() const { return empty_; }
    unsigned lowest() const { return lowest_; }
    unsigned capacity() const { return reach_ != 0 ? reach_ : blockSize_; }
    std::size_t blockCount() const { return std::max<std::size_t>(blocks_.size(), 1); }
    // The address of the first item of the newest block; the first block is made here if
    // nothing has needed it yet, since a caller keeps this address.
    T* lastBlock() const {
        makeBlocks(0);
        return lastBlock_;
    }
    const T& defaultItem() const { return defaultItem_; }

private:
    static constexpr unsigned lastPosition = std::numeric_limits<unsigned>::max();

    static unsigned checkedBlockSize(unsigned blockSize) {
        if (!std::has_single_bit(blockSize)) {
            throw std::invalid_argument("CAutoArray block size must be a power of two");
        }
        return blockSize;
    }

    // The default record is the value-initialised one, so value-initialising the block
    // fills it in a single pass.
    std::unique_ptr<T[]> makeBlock() const { return std::unique_ptr<T[]>(new T[blockSize_]()); }

    // Makes sure the position lies below the made blocks; true when a block was added. It
    // is const because `lastBlock` may make the first block: the blocks are the storage
    // behind the array, not its value.
    bool makeBlocks(unsigned position) const {
        const std::size_t needed = (static_cast<std::size_t>(position) >> shift_) + 1;
        if (blocks_.size() >= needed) {
            return false;
        }
        std::vector<std::unique_ptr<T[]>> fresh;
        fresh.reserve(needed - blocks_.size());
        blocks_.reserve(needed);
        while (blocks_.size() + fresh.size() < needed) {
            fresh.push_back(makeBlock());
        }
        for (auto& block : fresh) {
            blocks_.push_back(std::move(block));
        }
        lastBlock_ = blocks_.back().get();
        updateReach();
        return true;
    }

    // The made cells stop one short of 2^32 so that the last position can never be stored:
    // one past it would not fit in `count`.
    void updateReach() const {
        const std::uint64_t cells = static_cast<std::uint64_t>(blocks_.size()) << shift_;
        reach_ = static_cast<unsigned>(std::min<std::uint64_t>(cells, lastPosition));
    }

    // Kept out of line and cold so that `address` stays small in lookup loops.
    [[gnu::noinline, gnu::cold]] T* addressPastReach(unsigned position) {
        if (position < capacity()) {
            makeBlocks(0);
            return &blocks_[0][position];
        }
        spare_ = defaultItem_;
        return &spare_;
    }

    void growForAdd() {
        if (count_ == lastPosition) {
            throw OutOfIndexException();
        }
        grow(count_);
    }

    // An index is an id read from a file: past the table limit, or when its blocks cannot
    // be had, the store ends with a message and keeps what it held.
    void growForIndex(unsigned index) {
        if (index >= idTableLimit) {
            throwBeyondTableLimit(index);
        }
        try {
            grow(index);
        } catch (const std::bad_alloc&) {
            throwTableMemory(index);
        }
    }

    unsigned blockSize_;
    unsigned shift_;
    unsigned mask_;
    bool empty_ = true;
    unsigned lowest_ = 0;
    unsigned count_ = 0;
    // Cells in made blocks: 0 until the first block is made, then the capacity.
    mutable unsigned reach_ = 0;
    mutable std::vector<std::unique_ptr<T[]>> blocks_;
    mutable T* lastBlock_ = nullptr;
    const T defaultItem_{};
    T spare_{};
};
