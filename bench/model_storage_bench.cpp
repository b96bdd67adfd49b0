// Storage of the model next to std::vector: appending items to a block array and
// registering them in an id table, then looking random ids up. Each case handles 10 M
// items per iteration; ns per operation is the time per iteration divided by 10 M
// (1e9 / items_per_second).
#include "model/containers/CAutoArray.h"
#include "model/containers/CCollection.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr unsigned itemCount = 10'000'000;

// About the size of a node record.
struct Item {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    unsigned id = 0;
};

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

void BM_AutoArrayAdd(benchmark::State& state) {
    for (auto _ : state) {
        CAutoArray<Item> items;
        for (unsigned i = 0; i < itemCount; ++i) {
            benchmark::DoNotOptimize(items.add(Item{1.0, 2.0, 3.0, i}));
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * itemCount);
}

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

void BM_VectorLookup(benchmark::State& state) {
    std::vector<Item> items;
    std::vector<Item*> table;
    items.reserve(itemCount);
    for (unsigned i = 0; i < itemCount; ++i) {
        items.push_back(Item{1.0, 2.0, 3.0, i});
    }
    for (Item& item : items) {
        table.push_back(&item);
    }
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
BENCHMARK(BM_VectorLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoArrayLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorIndex)->Unit(benchmark::kMillisecond);
