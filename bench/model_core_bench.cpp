// The model core at the sizes of large meshes: adding 10 M nodes, 10 M element lookups by
// id, an octree over 1 M nodes and 100 k box queries on it. The memory cases add 10 M nodes
// or 10 M quads with dense ids once and report the bytes each costs, id table included:
// rss_* from the process's resident set (peak_* the high-water mark while filling, which
// catches the moment the id table moves), heap_* from the allocator's own count.
#include "model/CBasicElementSet.h"
#include "model/CNodeSet.h"
#include "model/COctTreeFindByBoxVisitor.h"
#include "model/COctTreeInsertVisitor.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr unsigned tenMillion = 10'000'000;
constexpr unsigned oneMillion = 1'000'000;
constexpr unsigned queryCount = 100'000;

std::vector<unsigned> randomIds(unsigned count, unsigned below) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<unsigned> pick(1, below);
    std::vector<unsigned> ids(count);
    for (unsigned& id : ids) {
        id = pick(random);
    }
    return ids;
}

// Nodes on a jittered grid of the unit cube, ids 1 to n.
void fillNodes(CNodeSet& set, unsigned n) {
    std::mt19937 random(99);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (unsigned id = 1; id <= n; ++id) {
        set.add(id, CNode(id, unit(random), unit(random), unit(random)));
    }
}

// A plate of quads, ids 1 to n, over nodes numbered row by row.
void fillQuads(CBasicElementSet& set, unsigned n) {
    constexpr unsigned row = 1000;
    CQuad scratch;
    for (unsigned id = 1; id <= n; ++id) {
        const unsigned cell = id - 1;
        const unsigned p = cell % row + (cell / row) * (row + 1) + 1;
        scratch.set(id, p, p + 1, p + row + 2, p + row + 1);
        set.addQuad(id, scratch);
    }
}

// The depth the model uses for a set whose end id is n: one level per factor of ten.
int depthFor(unsigned n) {
    const int depth = static_cast<int>(std::log(static_cast<long double>(n / 10.0)) /
                                       std::log(static_cast<long double>(10.0)));
    return depth < 1 ? 1 : depth;
}

void buildNodeTree(CNodeSet& set) {
    COctTree* tree = set.createOctTree(depthFor(set.end()), set.getBoundingBox());
    COctTreeInsertVisitor insert;
    set.forEachNode([&](unsigned, CNode* node) {
        CFloatBox box;
        node->getBox(box);
        insert.setItem(node->x, node->y, node->z, box, reinterpret_cast<std::uintptr_t>(node));
        tree->accept(insert);
    });
}

long statusKiB(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == key + ":") {
            long kib = 0;
            status >> kib;
            return kib;
        }
    }
    return 0;
}

// Bytes per item of what fill() leaves alive, measured three ways.
template <class Fill> void measure(benchmark::State& state, unsigned items, Fill fill) {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5"; // resets the high-water mark
    const long rssBefore = statusKiB("VmRSS");
    const std::size_t heapBefore = mallinfo2().uordblks + mallinfo2().hblkhd;
    for (auto _ : state) {
        auto kept = fill();
        const long rssAfter = statusKiB("VmRSS");
        const long peak = statusKiB("VmHWM");
        const std::size_t heapAfter = mallinfo2().uordblks + mallinfo2().hblkhd;
        state.counters["rss_bytes_per_item"] = 1024.0 * (rssAfter - rssBefore) / items;
        state.counters["peak_rss_bytes_per_item"] = 1024.0 * (peak - rssBefore) / items;
        state.counters["heap_bytes_per_item"] = static_cast<double>(heapAfter - heapBefore) / items;
        benchmark::DoNotOptimize(kept.get());
    }
}

void BM_AddTenMillionNodes(benchmark::State& state) {
    for (auto _ : state) {
        CNodeSet set;
        for (unsigned id = 1; id <= tenMillion; ++id) {
            benchmark::DoNotOptimize(set.add(id, CNode(id, 1.0, 2.0, 3.0)));
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * tenMillion);
}

void BM_TenMillionElementLookupsById(benchmark::State& state) {
    CBasicElementSet set;
    fillQuads(set, tenMillion);
    const std::vector<unsigned> ids = randomIds(tenMillion, tenMillion);
    for (auto _ : state) {
        unsigned sum = 0;
        for (unsigned id : ids) {
            sum += set.at(id)->nodes[0];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * tenMillion);
}

void BM_NodeOctreeBuildOneMillion(benchmark::State& state) {
    CNodeSet set;
    fillNodes(set, oneMillion);
    for (auto _ : state) {
        buildNodeTree(set);
        benchmark::DoNotOptimize(set.octTree());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * oneMillion);
}

// Boxes of a hundredth of the cube's edge, about ten nodes each.
void BM_HundredThousandBoxQueries(benchmark::State& state) {
    CNodeSet set;
    fillNodes(set, oneMillion);
    buildNodeTree(set);
    std::mt19937 random(5);
    std::uniform_real_distribution<double> corner(0.0, 0.99);
    std::vector<CFloatBox> boxes(queryCount);
    for (CFloatBox& box : boxes) {
        const double x = corner(random);
        const double y = corner(random);
        const double z = corner(random);
        box.set(x, y, z, x + 0.01, y + 0.01, z + 0.01);
    }
    std::size_t found = 0;
    for (auto _ : state) {
        for (const CFloatBox& box : boxes) {
            COctTreeFindByBoxVisitor query;
            query.queryBox = box;
            set.octTree()->accept(query);
            for (const COctTreeLeaf* leaf : *query.leaves) {
                for (std::uintptr_t item : leaf->items) {
                    found += box.contains(*reinterpret_cast<const CNode*>(item)) ? 1 : 0;
                }
            }
        }
    }
    state.counters["nodes_found_per_query"] =
        static_cast<double>(found) / (static_cast<double>(state.iterations()) * queryCount);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * queryCount);
}

void BM_MemoryPerNode(benchmark::State& state) {
    measure(state, tenMillion, [] {
        auto set = std::make_unique<CNodeSet>();
        fillNodes(*set, tenMillion);
        return set;
    });
}

void BM_MemoryPerQuad(benchmark::State& state) {
    measure(state, tenMillion, [] {
        auto set = std::make_unique<CBasicElementSet>();
        fillQuads(*set, tenMillion);
        return set;
    });
}

} // namespace

BENCHMARK(BM_AddTenMillionNodes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenMillionElementLookupsById)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NodeOctreeBuildOneMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredThousandBoxQueries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryPerNode)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryPerQuad)->Iterations(1)->Unit(benchmark::kMillisecond);
