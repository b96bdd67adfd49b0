#include "model/containers/CCollection.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <limits>
#include <new>
#include <string>
#include <vector>

namespace {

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
        EXPECT_EQ(t.count(), c.end) << c.name;
        EXPECT_EQ(t.at(c.steps.back().id), c.steps.back().pointer) << c.name;
    }
}

TEST(CCollection, IdsAtOrPastEndAnswerTheFirstCell) {
    CCollection<int*> t;
    EXPECT_EQ(t.end(), 0u);
    EXPECT_EQ(t.lowest(), 0u);
    EXPECT_EQ(t.address(0), t.address(7));
    EXPECT_EQ(t.at(7), nullptr);
    t.set(1, p);
    EXPECT_EQ(t.at(1), p);
    EXPECT_EQ(t.address(2), t.address(0));
    EXPECT_EQ(t.at(2), nullptr);
    t.set(0, q);
    EXPECT_EQ(t.at(std::numeric_limits<unsigned>::max()), q);
}

TEST(CCollection, GrowsInWholeStepsAndClearsBackToOne) {
    CCollection<int*> t;
    EXPECT_EQ(t.cellCount(), 10000u);
    EXPECT_EQ(t.steps(), 2u);
    const unsigned id = 2 * 10000 + 5;
    t.set(id, p);
    EXPECT_EQ(t.cellCount(), 30000u);
    EXPECT_EQ(t.steps(), 4u);
    EXPECT_EQ(t.end(), id + 1);
    t.growTable();
    EXPECT_EQ(t.cellCount(), 40000u);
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
    for (std::size_t n = 10; n < 2'000'000; n *= 3) {
        cells.resize(n);
        ASSERT_EQ(cells[2], p) << n;
        ASSERT_EQ(cells[n - 1], nullptr) << n;
    }
    EXPECT_THROW(cells.resize(static_cast<std::size_t>(-1) / 4), std::bad_alloc);
    EXPECT_EQ(cells[2], p);
    cells.reset(5);
    EXPECT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells[2], nullptr);
}

// Ids numbered in blocks or near the limit cost the pages they touch, not their range; a
// walk visits the entries in id order and never makes a page.
TEST(CCollection, PagesFollowTheIdsInUse) {
    CCollection<int*> t;
    EXPECT_EQ(t.pageCount(), 0u);
    const unsigned far = idTableLimit - 1;
    t.set(far, p);
    t.set(3, q);
    t.set(far - 1, nullptr);
    t.set(200'000'000, nullptr);
    EXPECT_EQ(t.pageCount(), 2u) << "a null entry needs no page";
    EXPECT_EQ(t.end(), far + 1);
    EXPECT_EQ(t.find(far), p);
    EXPECT_EQ(t.entry(far), p);
    EXPECT_EQ(t.find(100'000'000), nullptr);
    EXPECT_EQ(t.entry(100'000'000), nullptr);
    EXPECT_NE(t.address(100'000'000), t.address(0)) << "an unmade page is not the first cell";
    std::vector<unsigned> walked;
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
    class Compacted : public CCollection<int*> {
    public:
        unsigned compactAll(std::vector<unsigned>* map) {
            return compact(map, [](int*, unsigned, unsigned) {});
        }
    } t;
    t.set(5, p);
    t.set(90'000'001, q);
    std::vector<unsigned> map;
    EXPECT_EQ(t.compactAll(&map), 7u);
    EXPECT_EQ(t.pageCount(), 1u);
    EXPECT_EQ(map[90'000'001], 6u);
    EXPECT_EQ(t.find(6), q);
    t.set(90'000'001, nullptr);
    EXPECT_EQ(t.find(90'000'001), nullptr) << "no old entry comes back";
}

class BasedTable : public CCollection<int*> {
public:
    explicit BasedTable(unsigned base) { setBase(base); }
};

TEST(CCollection, RejectsIdsBelowBaseAndIdsWhoseEndWouldWrap) {
    BasedTable t(10);
    t.set(12, p);
    EXPECT_EQ(t.at(12), p);
    EXPECT_EQ(t.at(3), nullptr) << "below base: the first cell, id 10's";
    const unsigned last = std::numeric_limits<unsigned>::max();
    const std::wstring beyond = L" is beyond the limit of 268435456 ids of a model table";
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
        EXPECT_EQ(t.end(), 13u);
        EXPECT_EQ(t.lowest(), 12u);
        EXPECT_EQ(t.cellCount(), 10000u);
    }
    EXPECT_EQ(t.base(), 10u);
    t.clear();
    EXPECT_EQ(t.base(), 10u);
}

} // namespace
