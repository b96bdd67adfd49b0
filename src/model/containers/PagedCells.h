#pragma once

#include "model/containers/PackedPage.h"
#include "model/containers/PointerCells.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

// Cells indexed by an id, in pages of 4096 behind a directory, for whatever ids are in use:
// a page is made only for the ids stored in it, and holds only their cells (a packed page)
// until it fills past a quarter, when it becomes a plain array of all its cells. Ids stored
// one after another make the next page a plain array at once, so a table numbered densely
// costs what an array does. Where nothing was stored the cell reads as the zero value and a
// zero stored there makes nothing. A lookup is one directory read and either an index into a
// plain page or two bit counts in a packed one; a walk costs the pages made, not the range.
//
// What the cells cost: the directory holds two pointers (16 bytes) for every page up to the
// highest one stored, made or not, with up to half again as reserve. A plain page is its 4096
// cells; it is made once more than a quarter of its cells are in use, or for the id after a
// run of 3072 stored one after another, so a plain page's cells in use cost at most about
// four plain cells each, a page that a run opens counted with the run. A packed page is one
// allocation of a 16-byte header, 10 bytes for each group of 64 offsets that has cells, and
// the cells, with up to half again as spare room: an id alone on its page costs a page of its
// own, 32 bytes with 4-byte cells and 40 with 8-byte ones (besides the allocator's own
// overhead), plus its directory entry. With 8-byte cells no cell in use costs more than those
// 40 bytes beyond the directory. Only the cells of plain pages keep their place while others
// are stored: whoever holds a cell's address uses it before the next store.
template <class T> class PagedCells {
    static_assert(std::is_trivially_copyable_v<T>, "cells are copied as bytes");

public:
    static constexpr unsigned pageShift = 12;
    static constexpr unsigned pageCells = 1u << pageShift;
    // A packed page that would hold more cells than this becomes a plain one.
    static constexpr unsigned packedLimit = pageCells / 4;
    // This many ids stored one after another make the page of the next one plain at once:
    // the page before it is then mostly full, so a plain page is never made for a few ids.
    static constexpr unsigned runToPlain = pageCells * 3 / 4;

    struct Run {
        unsigned first;
        unsigned stop;
    };

    PagedCells() = default;
    ~PagedCells() { releasePages(); }
    PagedCells(const PagedCells&) = delete;
    PagedCells& operator=(const PagedCells&) = delete;

    // Makes the directory cover `pages` pages; std::bad_alloc leaves it as it was.
    void cover(std::size_t pages) {
        if (pages > plain_.size()) {
            packed_.resize(pages);
            plain_.resize(pages);
        }
    }

    // Gives every page back and leaves `pages` pages covered, none made.
    void reset(std::size_t pages) {
        releasePages();
        packed_.reset(pages);
        plain_.reset(pages);
        top_ = 0;
        run_ = 0;
    }

    // The cell of an index inside a plain page, else null; the index lies in the directory.
    T* plainCell(unsigned i) const {
        T* page = plain_[i >> pageShift];
        return page != nullptr ? page + (i & pageMask) : nullptr;
    }

    // The cell of an index in any page made, else null; the index lies in the directory.
    T* cellOf(unsigned i) const {
        if (T* cell = plainCell(i)) {
            return cell;
        }
        PackedPage<T>* page = packed_[i >> pageShift];
        return page != nullptr ? page->find(i & pageMask) : nullptr;
    }

    // The value stored under any index, the zero value where there is none.
    T get(unsigned i) const {
        if ((i >> pageShift) >= plain_.size()) {
            return T{};
        }
        const T* cell = cellOf(i);
        return cell != nullptr ? *cell : T{};
    }

    // Stores a value, growing the directory as needed. A zero value stored where no cell was
    // made makes none. std::bad_alloc leaves the cells as they were.
    void store(unsigned i, const T& value) {
        const std::size_t page = i >> pageShift;
        if (page < plain_.size()) {
            if (T* cells = plain_[page]) {
                cells[i & pageMask] = value;
                noteStored(i, value);
                return;
            }
        }
        storeOutsidePlainPages(i, value);
    }

    // Makes sure that storing a value under the index allocates nothing.
    void reserve(unsigned i) {
        const std::size_t page = i >> pageShift;
        cover(page + 1);
        if (plain_[page] == nullptr) {
            roomInPackedPage(i);
        }
    }

    // The first run of cells made from `from` on, cut at `stop`: a whole plain page, or cells
    // of a packed page in a row. An empty run at `stop` when none is left.
    Run nextRun(unsigned from, unsigned stop) const {
        for (std::size_t page = from >> pageShift; page < plain_.size(); ++page) {
            const std::uint64_t first = static_cast<std::uint64_t>(page) << pageShift;
            const std::uint64_t begin = std::max<std::uint64_t>(from, first);
            if (begin >= stop) {
                break;
            }
            if (plain_[page] != nullptr) {
                return {static_cast<unsigned>(begin),
                        static_cast<unsigned>(std::min<std::uint64_t>(first + pageCells, stop))};
            }
            if (const PackedPage<T>* packed = packed_[page]) {
                const auto span = packed->nextSpan(static_cast<unsigned>(begin - first));
                if (span.first < pageCells) {
                    const std::uint64_t at = first + span.first;
                    if (at >= stop) {
                        break;
                    }
                    return {static_cast<unsigned>(at),
                            static_cast<unsigned>(std::min<std::uint64_t>(at + span.length, stop))};
                }
            }
        }
        return {stop, stop};
    }

    // One past the last index below `stop` whose cell holds a value other than zero, 0 when
    // none does; pages not made are passed over whole.
    unsigned storedEnd(unsigned stop) const {
        std::size_t page = std::min<std::size_t>(
            (static_cast<std::size_t>(stop) + pageMask) >> pageShift, plain_.size());
        while (page-- > 0) {
            const std::uint64_t first = static_cast<std::uint64_t>(page) << pageShift;
            const auto limit =
                static_cast<unsigned>(std::min<std::uint64_t>(stop - first, pageCells));
            unsigned last = 0;
            if (const T* cells = plain_[page]) {
                for (unsigned offset = limit; offset > 0 && last == 0; --offset) {
                    last = isZero(cells[offset - 1]) ? 0 : offset;
                }
            } else if (const PackedPage<T>* packed = packed_[page]) {
                packed->forEach([&](unsigned offset, const T& value) {
                    if (offset < limit && !isZero(value)) {
                        last = offset + 1;
                    }
                });
            }
            if (last != 0) {
                return static_cast<unsigned>(first + last);
            }
        }
        return 0;
    }

    // Calls f(index, value) for every cell made, in index order; a plain page gives all of
    // its cells.
    template <class F> void forEach(F f) const {
        for (std::size_t page = 0; page < plain_.size(); ++page) {
            const unsigned first = static_cast<unsigned>(page << pageShift);
            if (const T* cells = plain_[page]) {
                for (unsigned offset = 0; offset < pageCells; ++offset) {
                    f(first + offset, cells[offset]);
                }
            } else if (const PackedPage<T>* packed = packed_[page]) {
                packed->forEach([&](unsigned offset, const T& value) { f(first + offset, value); });
            }
        }
    }

    // Empties the cells from the index on; pages left without cells are given back.
    void dropFrom(unsigned i) {
        for (std::size_t page = i >> pageShift; page < plain_.size(); ++page) {
            const std::uint64_t first = static_cast<std::uint64_t>(page) << pageShift;
            const unsigned offset = first >= i ? 0 : static_cast<unsigned>(i - first);
            if (T* cells = plain_[page]; cells != nullptr && offset != 0) {
                std::fill(cells + offset, cells + pageCells, T{});
                continue;
            }
            if (PackedPage<T>* packed = packed_[page]; packed != nullptr && offset != 0) {
                packed->truncate(offset);
                if (packed->count() != 0) {
                    continue;
                }
            }
            releasePage(page);
        }
        if (top_ > i) {
            top_ = i;
            run_ = 0;
        }
    }

    std::size_t pageCount() const { return plainPages_ + packedPages_; }
    std::size_t plainPageCount() const { return plainPages_; }

    // What the pages and the directory take from the heap.
    std::size_t bytes() const {
        std::size_t total = plainPages_ * pageCells * sizeof(T) +
                            plain_.size() * (sizeof(T*) + sizeof(PackedPage<T>*));
        for (std::size_t page = 0; page < packed_.size(); ++page) {
            if (const PackedPage<T>* packed = packed_[page]) {
                total += packed->bytes();
            }
        }
        return total;
    }

private:
    static constexpr unsigned pageMask = pageCells - 1;

    static bool isZero(const T& value) {
        const T zero{};
        return std::memcmp(&value, &zero, sizeof(T)) == 0;
    }

    // Keeps the length of the run of ids stored one after another that ends at the highest.
    void noteStored(unsigned i, const T& value) {
        if (i >= top_ && !isZero(value)) {
            run_ = i == top_ ? run_ + 1 : 1;
            top_ = i + 1;
        }
    }

    [[gnu::noinline]] void storeOutsidePlainPages(unsigned i, const T& value) {
        const std::size_t page = i >> pageShift;
        const bool zero = isZero(value);
        if (page >= plain_.size() && zero) {
            return;
        }
        cover(page + 1);
        PackedPage<T>* packed = packed_[page];
        if (T* cell = packed != nullptr ? packed->find(i & pageMask) : nullptr) {
            *cell = value;
        } else if (zero) {
            return;
        } else if (T* cells = roomInPackedPage(i)) {
            cells[i & pageMask] = value;
        } else {
            *packed_[page]->insert(i & pageMask) = value;
        }
        noteStored(i, value);
    }

    // Makes the index's page ready to take its cell: a packed page with room for it, or a
    // plain page, which is returned. Nothing changes when an allocation fails.
    T* roomInPackedPage(unsigned i) {
        const std::size_t page = i >> pageShift;
        const unsigned offset = i & pageMask;
        PackedPage<T>*& packed = packed_[page];
        if (packed == nullptr) {
            if (run_ >= runToPlain && i == top_) {
                return makePlainPage(page);
            }
            packed = PackedPage<T>::make(1, 1);
            ++packedPages_;
        } else if (packed->find(offset) != nullptr) {
            return nullptr;
        } else if (packed->count() >= packedLimit) {
            return makePlainPage(page);
        } else if (!packed->hasRoomFor(offset)) {
            PackedPage<T>* grown = packed->grownFor(offset, packedLimit);
            PackedPage<T>::release(packed);
            packed = grown;
        }
        return nullptr;
    }

    // A plain page that takes over the packed page's cells, if there is one.
    T* makePlainPage(std::size_t page) {
        T* cells = new T[pageCells]();
        if (PackedPage<T>* packed = packed_[page]) {
            packed->forEach([cells](unsigned offset, const T& value) { cells[offset] = value; });
            PackedPage<T>::release(packed);
            packed_[page] = nullptr;
            --packedPages_;
        }
        plain_[page] = cells;
        ++plainPages_;
        return cells;
    }

    void releasePage(std::size_t page) {
        if (T*& cells = plain_[page]) {
            delete[] cells;
            cells = nullptr;
            --plainPages_;
        }
        if (PackedPage<T>*& packed = packed_[page]) {
            PackedPage<T>::release(packed);
            packed = nullptr;
            --packedPages_;
        }
    }

    void releasePages() {
        for (std::size_t page = 0; page < plain_.size(); ++page) {
            releasePage(page);
        }
    }

    // Page by page: a plain array of all its cells, or null; a packed page, or null. A page
    // is never both. The packed directory is grown first, so it is never the shorter.
    PointerCells<T*> plain_;
    PointerCells<PackedPage<T>*> packed_;
    std::size_t plainPages_ = 0;
    std::size_t packedPages_ = 0;
    // One past the highest index holding a value other than zero, and how many indexes below
    // it were stored one after another.
    unsigned top_ = 0;
    unsigned run_ = 0;
};
