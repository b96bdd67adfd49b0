// Storage of the model next to std::vector: appending items to a block array and
// registering them in an id table, then looking random ids up and walking the table. Each
// case handles 10 M items per iteration; ns per operation is the time per iteration divided
// by 10 M (1e9 / items_per_second).
//
// BM_Numbering/<kind> registers 1 M ids of one numbering (0 dense 1..N, 1 in 100 blocks
// of 10,000 from 1,000,001 on, 2 spread at random over eight digits, in random order), looks
// them up in random order and walks them, in ns per id, without reading the items (so the
// figures are the table's); table_bytes_per_id is what the id table takes from the heap per
// registered id, pages its pages made (plain ones in plain_pages).
#include "IdNumbering.h"

#include "model/containers/CAutoArray.h"
#include "model/containers/CCollection.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// Every case here except BM_Numbering handles this many items, and the table ids run from 0 to
// itemCount - 1, so each id randomIds draws falls inside the filled range.
constexpr unsigned itemCount = 10'000'000;

// About the size of a node record.
struct Item {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    // Lookups add this field to a sum, which makes each lookup read the item itself and not only
    // its pointer.
    unsigned id = 0;
};

// Built once, on the first call, from the fixed seed 12345, so every lookup case replays the same
// 10 M ids, repeats included. Each caller asks for it before its timed loop, so building it is
// never timed.
const std::vector<unsigned>& randomIds() {
    static const std::vector<unsigned> ids = [] {
        std::mt19937 random(12345);
        std::uniform_int_distribution<unsigned> pick(0, itemCount - 1);
        std::vector<unsigned> out(itemCount);
        for (unsigned& id : out) {
            id = pick(random);
        }
        return out;
    }();
    return ids;
}

// A new array is made and dropped in each iteration, so the time covers growth and freeing as well
// as the adds.
void BM_AutoArrayAdd(benchmark::State& state) {
    for (auto _ : state) {
        CAutoArray<Item> items;
        for (unsigned i = 0; i < itemCount; ++i) {
            benchmark::DoNotOptimize(items.add(Item{1.0, 2.0, 3.0, i}));
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * itemCount);
}

// There is no reserve, so the time includes each regrowth and its copying, for comparison with the
// block array above.
void BM_VectorPushBack(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<Item> items;
        for (unsigned i = 0; i < itemCount; ++i) {
            items.push_back(Item{1.0, 2.0, 3.0, i});
            benchmark::DoNotOptimize(items.back());
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * itemCount);
}

// Each item is appended and its slot is set in the same step, with id equal to position, which is
// the dense case for the table.
void BM_AutoArrayAddAndRegister(benchmark::State& state) {
    for (auto _ : state) {
        CAutoArray<Item> items;
        CCollection<Item*> table;
        for (unsigned i = 0; i < itemCount; ++i) {
            table.set(i, items.add(Item{1.0, 2.0, 3.0, i}));
        }
        benchmark::DoNotOptimize(table.end());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * itemCount);
}

// Pointers are taken only after the last push_back, because any earlier regrowth could move the
// items and leave stored addresses dangling. The first pass therefore only sizes the table with
// nullptr.
void BM_VectorPushBackAndIndex(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<Item> items;
        std::vector<Item*> table;
        for (unsigned i = 0; i < itemCount; ++i) {
            items.push_back(Item{1.0, 2.0, 3.0, i});
            table.push_back(nullptr);
        }
        for (unsigned i = 0; i < itemCount; ++i) {
            table[i] = &items[i];
        }
        benchmark::DoNotOptimize(table.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * itemCount);
}

// The arrays and the table are filled before the timed loop, so only the random-order lookups are
// measured.
void BM_CollectionLookup(benchmark::State& state) {
    CAutoArray<Item> items;
    CCollection<Item*> table;
    for (unsigned i = 0; i < itemCount; ++i) {
        table.set(i, items.add(Item{1.0, 2.0, 3.0, i}));
    }
    const std::vector<unsigned>& ids = randomIds();
    for (auto _ : state) {
        unsigned sum = 0;
        for (unsigned id : ids) {
            sum += (*table.address(id))->id;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * itemCount);
}

// Every registered entry reaches the callback as an (id, item) pair, and summing item->id makes
// each item be read.
void BM_CollectionWalk(benchmark::State& state) {
    CAutoArray<Item> items;
    CCollection<Item*> table;
    for (unsigned i = 0; i < itemCount; ++i) {
        table.set(i, items.add(Item{1.0, 2.0, 3.0, i}));
    }
    for (auto _ : state) {
        unsigned sum = 0;
        table.forEachEntry([&sum](unsigned, Item* item) { sum += item->id; });
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * itemCount);
}

constexpr unsigned numberedCount = 1'000'000;

// The items are added once in ids order, so position i holds id ids[i]. Each iteration builds a
// fresh table, which means the add phase includes the table's growth. Registration, lookup and
// walk are timed separately with steady_clock and added up across iterations.
void BM_Numbering(benchmark::State& state) {
    const std::vector<unsigned> ids =
        id_numbering::ids(static_cast<int>(state.range(0)), numberedCount, 4242);
    std::vector<unsigned> shuffled = ids;
    // The seed 99 sets the lookup order apart from the registration order, so the lookups do not
    // follow the pattern in which the table was filled.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(99));
    CAutoArray<Item> items;
    for (unsigned id : ids) {
        items.add(Item{1.0, 2.0, 3.0, id});
    }
    double addSeconds = 0.0;
    double lookupSeconds = 0.0;
    double walkSeconds = 0.0;
    std::size_t bytes = 0;
    std::size_t pages = 0;
    std::size_t plainPages = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        auto start = Clock::now();
        CCollection<Item*> table;
        for (unsigned i = 0; i < numberedCount; ++i) {
            table.set(ids[i], items.address(i));
        }
        auto stop = Clock::now();
        addSeconds += std::chrono::duration<double>(stop - start).count();
        // Starting the next phase at the previous stop lets the phases abut with no extra clock
        // call between them.
        start = stop;
        std::uintptr_t sum = 0;
        for (unsigned id : shuffled) {
            sum += reinterpret_cast<std::uintptr_t>(*table.address(id));
        }
        stop = Clock::now();
        lookupSeconds += std::chrono::duration<double>(stop - start).count();
        start = stop;
        // The walk adds into the same sum as the lookups, so the work of neither phase can be
        // dropped.
        table.forEachEntry([&sum](unsigned id, Item*) { sum += id; });
        walkSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        benchmark::DoNotOptimize(sum);
        // These are overwritten each iteration. Every iteration registers the same ids, so the
        // last values stand for all of them.
        bytes = table.cellBytes();
        pages = table.pageCount();
        plainPages = table.plainPageCount();
    }
    // runs is ids handled in billions, so seconds divided by runs gives ns per id. For example, 3
    // iterations give runs = 0.003, and 0.012 s of lookups gives lookup_ns = 4.
    const double runs = static_cast<double>(state.iterations()) * numberedCount / 1e9;
    state.counters["add_ns"] = addSeconds / runs;
    state.counters["lookup_ns"] = lookupSeconds / runs;
    state.counters["walk_ns"] = walkSeconds / runs;
    state.counters["table_bytes_per_id"] = static_cast<double>(bytes) / numberedCount;
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["plain_pages"] = static_cast<double>(plainPages);
}

void BM_VectorLookup(benchmark::State& state) {
    std::vector<Item> items;
    std::vector<Item*> table;
    // The reserve keeps the items from moving, so the addresses taken below stay valid.
    items.reserve(itemCount);
    for (unsigned i = 0; i < itemCount; ++i) {
        items.push_back(Item{1.0, 2.0, 3.0, i});
    }
    for (Item& item : items) {
        table.push_back(&item);
    }
    // Like the collection case, each lookup goes through a pointer table before reaching the item.
    const std::vector<unsigned>& ids = randomIds();
    for (auto _ : state) {
        unsigned sum = 0;
        for (unsigned id : ids) {
            sum += table[id]->id;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * itemCount);
}

// Items are reached by their position in the block array, with no id table in between.
void BM_AutoArrayLookup(benchmark::State& state) {
    CAutoArray<Item> items;
    for (unsigned i = 0; i < itemCount; ++i) {
        items.add(Item{1.0, 2.0, 3.0, i});
    }
    const std::vector<unsigned>& ids = randomIds();
    for (auto _ : state) {
        unsigned sum = 0;
        for (unsigned id : ids) {
            sum += items.address(id)->id;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * itemCount);
}

// The growth without reserve happens outside the timed loop, so this is the plain indexing
// baseline, with no pointer step.
void BM_VectorIndex(benchmark::State& state) {
    std::vector<Item> items;
    for (unsigned i = 0; i < itemCount; ++i) {
        items.push_back(Item{1.0, 2.0, 3.0, i});
    }
    const std::vector<unsigned>& ids = randomIds();
    for (auto _ : state) {
        unsigned sum = 0;
        for (unsigned id : ids) {
            sum += items[id].id;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * itemCount);
}

} // namespace

BENCHMARK(BM_AutoArrayAdd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorPushBack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoArrayAddAndRegister)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorPushBackAndIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollectionLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollectionWalk)->Unit(benchmark::kMillisecond);
// The arguments select the numbering kind: 0 dense, 1 blocks and 2 random.
BENCHMARK(BM_Numbering)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoArrayLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorIndex)->Unit(benchmark::kMillisecond);
