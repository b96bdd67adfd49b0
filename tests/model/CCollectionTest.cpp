/*
 * Tests CCollection, a table of pointers indexed by id from a base. Entries live in pages of 4096
 * ids: a page is made only when a non-null entry needs it, stays packed until enough ids fill it
 * and is then plain, and a directory records the pages. lowest and end bound the ids set, and
 * reads past end answer the first cell. compact renumbers entries densely, writes old-to-new ids
 * into a vector or a CIdMap, and gives back the pages past the new end. PointerCells, the growable
 * cell store, and trimEnd are checked as well.
 */
#include "model/containers/CCollection.h"
#include "model/containers/CIdMap.h"

#include <algorithm>
#include <cstddef>
#include <gtest/gtest.h>
#include <limits>
#include <new>
#include <numeric>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Four ints whose addresses serve as distinct non-null entries.
int items[4];
int* const p = &items[0];
int* const q = &items[1];

struct Step {
    unsigned id;
    int* pointer;
};

struct TableCase {
    const char* name;
    std::vector<Step> steps;
    unsigned lowest;
    unsigned end;
};

TEST(CCollection, SetKeepsLowestAndEndAsTheCasesSay) {
    // Cases: end is one past the highest id set and lowest is the smallest, and setting an entry
    // to null leaves both.
    const TableCase cases[] = {
        {"one id", {{1, p}}, 1, 2},
        {"lower id later", {{5, p}, {3, q}}, 3, 6},
        {"null keeps the range", {{5, p}, {3, q}, {5, nullptr}}, 3, 6},
        {"id zero", {{0, q}}, 0, 1},
    };
    for (const TableCase& c : cases) {
        CCollection<int*> t;
        for (const Step& s : c.steps) {
            t.set(s.id, s.pointer);
        }
        EXPECT_EQ(t.lowest(), c.lowest) << c.name;
        EXPECT_EQ(t.end(), c.end) << c.name;
        // count equals end, not the number of entries.
        EXPECT_EQ(t.count(), c.end) << c.name;
        EXPECT_EQ(t.at(c.steps.back().id), c.steps.back().pointer) << c.name;
    }
}

TEST(CCollection, IdsAtOrPastEndAnswerTheFirstCell) {
    CCollection<int*> t;
    EXPECT_EQ(t.end(), 0u);
    EXPECT_EQ(t.lowest(), 0u);
    // With nothing set, every address is the first cell's.
    EXPECT_EQ(t.address(0), t.address(7));
    EXPECT_EQ(t.at(7), nullptr);
    t.set(1, p);
    EXPECT_EQ(t.at(1), p);
    EXPECT_EQ(t.address(2), t.address(0));
    EXPECT_EQ(t.at(2), nullptr);
    t.set(0, q);
    // A read past end falls back to the first cell, which holds q here since id 0 was set.
    EXPECT_EQ(t.at(std::numeric_limits<unsigned>::max()), q);
}

TEST(CCollection, GrowsInWholeStepsAndClearsBackToOne) {
    CCollection<int*> t;
    EXPECT_EQ(t.cellCount(), 10000u);
    EXPECT_EQ(t.steps(), 2u);
    const unsigned id = 2 * 10000 + 5;
    // Id 20005 needs 20006 cells, so the cells grow to the next multiple of 10000, which is 30000.
    t.set(id, p);
    EXPECT_EQ(t.cellCount(), 30000u);
    EXPECT_EQ(t.steps(), 4u);
    EXPECT_EQ(t.end(), id + 1);
    // growTable adds one step of 10000 cells.
    t.growTable();
    EXPECT_EQ(t.cellCount(), 40000u);
    // clear goes back to 10000 cells and forgets every entry.
    t.clear();
    EXPECT_EQ(t.cellCount(), 10000u);
    EXPECT_EQ(t.steps(), 2u);
    EXPECT_EQ(t.end(), 0u);
    EXPECT_TRUE(t.isEmpty());
    EXPECT_EQ(t.at(id), nullptr);
}

// Cells survive every growth, whether realloc extends them in place or moves them, and a
// size that cannot be had leaves them as they were.
TEST(PointerCells, KeepTheirEntriesAcrossGrowthAndRefusedSizes) {
    PointerCells<int*> cells;
    cells.resize(3);
    cells[2] = p;
    // n runs from 10 in threefold steps up to 1771470.
    for (std::size_t n = 10; n < 2'000'000; n *= 3) {
        cells.resize(n);
        ASSERT_EQ(cells[2], p) << n;
        // Cells added by growth start null.
        ASSERT_EQ(cells[n - 1], nullptr) << n;
    }
    // A quarter of the largest size_t cannot be allocated, so resize throws bad_alloc and keeps
    // the contents.
    EXPECT_THROW(cells.resize(static_cast<std::size_t>(-1) / 4), std::bad_alloc);
    EXPECT_EQ(cells[2], p);
    // reset sets the size and nulls every cell.
    cells.reset(5);
    EXPECT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells[2], nullptr);
}

// Ids numbered in blocks or near the limit cost the pages they touch, not their range; a
// walk visits the entries in id order and never makes a page.
TEST(CCollection, PagesFollowTheIdsInUse) {
    CCollection<int*> t;
    EXPECT_EQ(t.pageCount(), 0u);
    // idTableLimit - 1 is the highest id a table takes.
    const unsigned far = idTableLimit - 1;
    t.set(far, p);
    t.set(3, q);
    t.set(far - 1, nullptr);
    // Null entries make no page, even on untouched pages, so ids 3 and far make the only two
    // pages.
    t.set(200'000'000, nullptr);
    EXPECT_EQ(t.pageCount(), 2u) << "a null entry needs no page";
    EXPECT_EQ(t.end(), far + 1);
    EXPECT_EQ(t.find(far), p);
    EXPECT_EQ(t.entry(far), p);
    EXPECT_EQ(t.find(100'000'000), nullptr);
    EXPECT_EQ(t.entry(100'000'000), nullptr);
    // An id below end on a page never made has its own answer, not the first cell's.
    EXPECT_NE(t.address(100'000'000), t.address(0)) << "an unmade page is not the first cell";
    std::vector<unsigned> walked;
    // The walk skips null ids and makes no page, as the counts after it show.
    t.forEachEntry([&](unsigned id, int*) { walked.push_back(id); });
    EXPECT_EQ(walked, (std::vector<unsigned>{3, far}));
    EXPECT_EQ(t.entryCount(), 2u);
    EXPECT_EQ(t.pageCount(), 2u);
    t.clear();
    EXPECT_EQ(t.pageCount(), 0u);
    EXPECT_EQ(t.find(far), nullptr);
}

// Compacting moves the entries down and gives back the pages left behind the new end.
TEST(CCollection, CompactingGivesBackThePagesPastTheNewEnd) {
    // Gives the test access to compact, passing a callback that does nothing.
    class Compacted : public CCollection<int*> {
    public:
        unsigned compactAll(std::vector<unsigned>* map) {
            return compact(map, [](int*, unsigned, unsigned) {});
        }
    } t;
    t.set(5, p);
    t.set(90'000'001, q);
    std::vector<unsigned> map;
    // The two entries from lowest 5 become ids 5 and 6, so the new end is 7.
    EXPECT_EQ(t.compactAll(&map), 7u);
    // Only the page holding ids 5 and 6 is left; the far page is given back.
    EXPECT_EQ(t.pageCount(), 1u);
    // The map is indexed by old id and holds the new one.
    EXPECT_EQ(map[90'000'001], 6u);
    EXPECT_EQ(t.find(6), q);
    t.set(90'000'001, nullptr);
    EXPECT_EQ(t.find(90'000'001), nullptr) << "no old entry comes back";
}

class BasedTable : public CCollection<int*> {
public:
    // setBase fixes the lowest id the table accepts.
    explicit BasedTable(unsigned base) { setBase(base); }
};

// A table trimmed after removals ends where it would had the removed entries never been set:
// ids numbered on from its end follow the entries kept. Removal alone leaves the end.
TEST(CCollection, TrimmingEndsTheTableAfterItsLastEntry) {
    // Ids 1 to 5000; denseTail is ids 4000 to 5000, so removing it leaves 1 to 3999 and an end of
    // 4000.
    std::vector<unsigned> dense(5000);
    std::iota(dense.begin(), dense.end(), 1u);
    std::vector<unsigned> denseTail(dense.begin() + 3999, dense.end());
    // Removing the far id brings end back to 6, and a removal below the last entry leaves end at
    // 8. Removing every id gives end 0 and lowest 0. With base 10, removing 15 and 20000 ends the
    // table after 12.
    const struct {
        const char* name;
        unsigned base;
        std::vector<unsigned> set;
        std::vector<unsigned> removed;
        unsigned lowest;
        unsigned end;
    } cases[] = {
        {"far id removed", 0, {3, 5, 90'000'001}, {90'000'001}, 3, 6},
        {"removed below the last entry", 0, {3, 5, 7}, {5}, 3, 8},
        {"the last ids of plain pages", 0, dense, denseTail, 1, 4000},
        {"every id removed", 0, {4, 9'000'000}, {4, 9'000'000}, 0, 0},
        {"a table with a base", 10, {12, 15, 20'000}, {20'000, 15}, 12, 13},
    };
    for (const auto& c : cases) {
        BasedTable t(c.base);
        for (unsigned id : c.set) {
            t.set(id, p);
        }
        for (unsigned id : c.removed) {
            t.set(id, nullptr);
        }
        t.trimEnd();
        EXPECT_EQ(t.lowest(), c.lowest) << c.name;
        EXPECT_EQ(t.end(), c.end) << c.name;
        EXPECT_EQ(t.isEmpty(), c.end == 0) << c.name;
        // Pages are kept up to the one holding end - 1: an end of 4000 keeps one page, an end of 0
        // none.
        EXPECT_EQ(t.pageCount(), c.end == 0 ? 0u : (c.end - 1) / 4096 + 1) << c.name;
        std::vector<unsigned> kept;
        t.forEachEntry([&kept](unsigned id, int*) { kept.push_back(id); });
        EXPECT_EQ(kept.size(), c.set.size() - c.removed.size()) << c.name;
        // Setting end + 1 moves end to end + 2 and leaves id end null, so no removed entry
        // reappears in between.
        t.set(c.end + 1, q);
        EXPECT_EQ(t.end(), c.end + 2) << c.name;
        EXPECT_EQ(t.find(c.end), nullptr) << c.name;
    }
}

TEST(CCollection, RejectsIdsBelowBaseAndIdsWhoseEndWouldWrap) {
    BasedTable t(10);
    t.set(12, p);
    EXPECT_EQ(t.at(12), p);
    EXPECT_EQ(t.at(3), nullptr) << "below base: the first cell, id 10's";
    const unsigned last = std::numeric_limits<unsigned>::max();
    const std::wstring beyond = L" is beyond the limit of 268435456 ids of a model table";
    // Ids below the base, and the largest unsigned, whose end would wrap to 0, give the plain
    // index message. Ids at or past base + idTableLimit give the limit message with the id.
    const struct {
        unsigned id;
        std::wstring message;
    } refused[] = {{3, L"Out of Index at CCollection"},
                   {9, L"Out of Index at CCollection"},
                   {10 + idTableLimit, L"Id 268435466" + beyond},
                   {4'000'000'000u, L"Id 4000000000" + beyond},
                   {last, L"Out of Index at CCollection"}};
    for (const auto& bad : refused) {
        try {
            t.set(bad.id, q);
            ADD_FAILURE() << bad.id;
        } catch (const OutOfIndexException& e) {
            EXPECT_EQ(e.message, bad.message);
        }
        // A refused id changes neither end, lowest nor the cell count.
        EXPECT_EQ(t.end(), 13u);
        EXPECT_EQ(t.lowest(), 12u);
        EXPECT_EQ(t.cellCount(), 10000u);
    }
    EXPECT_EQ(t.base(), 10u);
    // clear keeps the base.
    t.clear();
    EXPECT_EQ(t.base(), 10u);
}

// Ids from first to last inclusive, step apart.
std::vector<unsigned> idRange(unsigned first, unsigned last, unsigned step = 1) {
    std::vector<unsigned> ids;
    for (unsigned id = first; id <= last; id += step) {
        ids.push_back(id);
    }
    return ids;
}

// The same table numbered in different ways, the ids registered in the order given; pages
// are the pages of 4096 ids the numbering touches, plain the ones holding all their cells.
struct Numbering {
    const char* name;
    std::vector<unsigned> ids;
    std::size_t pages;
    std::size_t plainPages;
};

std::vector<Numbering> numberings() {
    // Seed 7 fixes the shuffle, so the page counts are the same on every run.
    std::vector<unsigned> shuffled = idRange(1, 20000);
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    std::vector<unsigned> descending = idRange(1, 20000);
    std::reverse(descending.begin(), descending.end());
    std::vector<unsigned> blocks;
    for (unsigned block = 1; block <= 10; ++block) {
        const std::vector<unsigned> ids = idRange(block * 1'000'000 + 1, block * 1'000'000 + 1000);
        blocks.insert(blocks.end(), ids.begin(), ids.end());
    }
    std::vector<unsigned> spread;
    for (unsigned long long k = 1; k <= 20000; ++k) {
        // Multiplying k by a large constant modulo 90 million spreads 20000 ids over 10,000,000 to
        // 99,999,999, and many of them share pages.
        spread.push_back(static_cast<unsigned>(10'000'000 + k * 2'654'435'761ULL % 90'000'000));
    }
    // 1024..4096 puts 3072 ids on page 0 and id 4096 alone on page 1; 1025..4096 puts one id fewer
    // on page 0.
    std::vector<unsigned> runOf3072 = idRange(1024, 4096);
    std::vector<unsigned> runOf3071 = idRange(1025, 4096);
    // Ids 1 to 20000 span pages 0 to 4, all plain, and every other id up to 40000 spans pages 0 to
    // 9. 1024 ids on page 10 stay packed, while 1025 make it plain. A run of 3072 ids makes even
    // the following single-id page plain, and a run of 3071 does not.
    return {
        {"dense", idRange(1, 20000), 5, 5},
        {"dense, from the top", descending, 5, 5},
        {"dense, in random order", shuffled, 5, 5},
        {"every other id", idRange(2, 40000, 2), 10, 10},
        {"blocks of 1000 a million apart", blocks, 12, 0},
        {"spread at random over eight digits", spread, 13847, 0},
        {"one id every 50 pages", idRange(7, 7 + 99 * 50 * 4096, 50 * 4096), 100, 0},
        {"a page at the packed limit", idRange(40960, 40960 + 2 * 1023, 2), 1, 0},
        {"a page one past it", idRange(40960, 40960 + 2 * 1024, 2), 1, 1},
        {"a run long enough to make the next page plain", runOf3072, 2, 2},
        {"a run one short of it", runOf3071, 2, 1},
    };
}

// Whatever the numbering, every id answers its entry, the ids between answer null, a walk
// visits the ids in order, and the table holds a page only where ids are, packed unless it
// fills: at most 40 bytes an id beyond the directory's 16 bytes per 4096 ids of range.
TEST(CCollection, EveryNumberingAnswersItsIdsAndCostsThePagesItTouches) {
    for (const Numbering& c : numberings()) {
        std::vector<int> items(c.ids.size());
        CCollection<int*> t;
        for (std::size_t k = 0; k < c.ids.size(); ++k) {
            t.set(c.ids[k], &items[k]);
        }
        const std::set<unsigned> sorted(c.ids.begin(), c.ids.end());
        ASSERT_EQ(sorted.size(), c.ids.size()) << c.name;
        EXPECT_EQ(t.lowest(), *sorted.begin()) << c.name;
        EXPECT_EQ(t.end(), *sorted.rbegin() + 1) << c.name;
        for (std::size_t k = 0; k < c.ids.size(); ++k) {
            ASSERT_EQ(t.find(c.ids[k]), &items[k]) << c.name << " " << c.ids[k];
            ASSERT_EQ(t.entry(c.ids[k]), &items[k]) << c.name << " " << c.ids[k];
            // No numbering holds id 0, so ids[k] - 1 never wraps.
            for (unsigned beside : {c.ids[k] - 1, c.ids[k] + 1}) {
                if (sorted.count(beside) == 0) {
                    ASSERT_EQ(t.find(beside), nullptr) << c.name << " " << beside;
                    ASSERT_EQ(t.entry(beside), nullptr) << c.name << " " << beside;
                }
            }
        }
        std::vector<unsigned> walked;
        t.forEachEntry([&walked](unsigned id, int*) { walked.push_back(id); });
        EXPECT_EQ(walked, std::vector<unsigned>(sorted.begin(), sorted.end())) << c.name;
        EXPECT_EQ(t.pageCount(), c.pages) << c.name;
        EXPECT_EQ(t.plainPageCount(), c.plainPages) << c.name;
        // Two pointers per 4096 cells, rounded up: 16 bytes per page slot on a 64-bit build.
        const std::size_t directory = (t.cellCount() + 4095) / 4096 * 2 * sizeof(void*);
        // Cell memory stays within 40 bytes per id plus that directory, however the ids are
        // spread.
        EXPECT_LE(t.cellBytes(), 40 * c.ids.size() + directory) << c.name;

        // Every third id is cleared from the first on, (n + 2) / 3 of n in all: 6667 of 20000.
        for (std::size_t k = 0; k < c.ids.size(); k += 3) {
            t.set(c.ids[k], nullptr);
        }
        unsigned left = 0;
        t.forEachEntry([&](unsigned id, int* entry) {
            ++left;
            ASSERT_NE(entry, nullptr) << c.name << " " << id;
        });
        // For 20000 ids, 20000 - 6667 = 13333 entries remain.
        EXPECT_EQ(left, c.ids.size() - (c.ids.size() + 2) / 3) << c.name;
        EXPECT_EQ(t.find(c.ids[0]), nullptr) << c.name;
        EXPECT_EQ(t.pageCount(), c.pages) << c.name << ": removing keeps the pages";
    }
}

class Compacted : public CCollection<int*> {
public:
    // A template, so one helper compacts into either a vector or a CIdMap.
    template <class Map> unsigned compactAll(Map* map) {
        return compact(map, [](int*, unsigned, unsigned) {});
    }
};

// Compacting spread ids leaves them dense from the lowest one on and gives back the pages
// left behind; the sparse map answers as the vector does and holds the pages of the old ids.
TEST(CCollection, CompactingSpreadIdsMapsThemAsAVectorWould) {
    std::vector<int> items(3000);
    Compacted sparse;
    Compacted dense;
    for (unsigned long long k = 0; k < items.size(); ++k) {
        // Spreads 3000 ids over 1000..900999, and both tables get the same set.
        const auto id = static_cast<unsigned>(1000 + (k + 1) * 2'654'435'761ULL % 900'000);
        sparse.set(id, &items[k]);
        dense.set(id, &items[k]);
    }
    CIdMap map;
    std::vector<unsigned> vector;
    const unsigned lowest = sparse.lowest();
    // The 3000 entries are renumbered from lowest on, and compact returns the new end.
    EXPECT_EQ(sparse.compactAll(&map), lowest + 3000);
    EXPECT_EQ(dense.compactAll(&vector), lowest + 3000);
    EXPECT_EQ(map.size(), vector.size());
    // Both maps must translate every old id the same way.
    EXPECT_EQ(map.toVector(), vector);
    // Old ids reach 900999, which is on page 219, so the map holds pages 0 to 219.
    EXPECT_EQ(map.pageCount(), 220u);
    for (unsigned id = lowest; id < lowest + 3000; ++id) {
        ASSERT_EQ(sparse.find(id), dense.find(id)) << id;
    }
    // With lowest at 1271, ids 1271 to 4095 fill page 0, which is plain, and 4096 to 4270 sit
    // packed on page 1.
    EXPECT_EQ(sparse.pageCount(), 2u) << "ids 1271 to 4270";
    EXPECT_EQ(sparse.plainPageCount(), 1u);
    // at past the map's size throws rather than answering.
    EXPECT_THROW(map.at(static_cast<unsigned>(vector.size())), std::out_of_range);
    // Every old id is at least lowest, so this resize drops them all.
    map.resize(lowest);
    EXPECT_EQ(map.pageCount(), 0u) << "ids from the new size on are dropped";
}

} // namespace
