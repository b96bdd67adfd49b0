// The model core at the sizes of large meshes: adding 10 M nodes, 10 M element lookups by
// id, an octree over 1 M nodes and 100 k box queries on it, and over a plate of 1 M quads
// the element octree and the extraction of its free edges. The memory cases add 10 M nodes
// or 10 M quads with dense ids once and report the bytes each costs, id table included:
// rss_* from the process's resident set (peak_* the high-water mark while filling, which
// catches the moment the id table moves), heap_* from the allocator's own count. The empty
// model case is what every file read pays before its first line: making and dropping a model.
// Naming 20,000 value sets apart, as every load does: all of one name (each then gets a number
// of its own) against all of their own names, which should cost about the same.
#include "ProcessMemory.h"
#include "model/mesh/CBasicElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/octree/COctTreeBuildVisitor.h"
#include "model/octree/COctTreeFindByBoxVisitor.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/values/CAutoFloatValueSet.h"
#include "model/values/CValueSetCollection.h"
#include "model/visitors/CExtractEdgeVisitor.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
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

// The nodes of a plate of row x row quads, numbered row by row as fillQuads expects.
void fillPlateNodes(CNodeSet& set, unsigned row) {
    unsigned id = 1;
    for (unsigned j = 0; j <= row; ++j) {
        for (unsigned i = 0; i <= row; ++i, ++id) {
            set.add(id, CNode(id, i, j, 0.0));
        }
    }
}

// A root group owning the plate's nodes and quads, with one component listing them all.
std::unique_ptr<CBranchGroup> quadPlate(unsigned quads) {
    auto root = std::make_unique<CBranchGroup>(L"Root");
    fillPlateNodes(*root->setNodeSet(std::make_unique<CNodeSet>()), 1000);
    auto elements = std::make_unique<CBasicElementSet>();
    fillQuads(*elements, quads);
    root->setElementSet(std::move(elements));
    auto component = std::make_unique<CComponentEntity>(1, L"plate");
    for (unsigned id = 1; id <= quads; ++id) {
        component->elementIds->push_back(id);
    }
    root->addChild(std::move(component));
    return root;
}

// Bytes per item of what fill() leaves alive, measured three ways.
template <class Fill> void measure(benchmark::State& state, unsigned items, Fill fill) {
    malloc_trim(0);
    resetPeakMemory();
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
    COctTreeBuildVisitor build;
    for (auto _ : state) {
        build.buildNodeOctTree(&set);
        benchmark::DoNotOptimize(set.octTree());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * oneMillion);
}

// Boxes of a hundredth of the cube's edge, about ten nodes each.
void BM_HundredThousandBoxQueries(benchmark::State& state) {
    CNodeSet set;
    fillNodes(set, oneMillion);
    COctTreeBuildVisitor().buildNodeOctTree(&set);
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

void BM_ElementOctreeBuildOneMillionQuads(benchmark::State& state) {
    const std::unique_ptr<CBranchGroup> plate = quadPlate(oneMillion);
    COctTreeBuildVisitor build;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            build.buildElementOctTree(plate->elementSet.get(), plate->nodeSet.get()));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * oneMillion);
}

// The plate's boundary: 4,000 free edges out of 2 M distinct ones.
void BM_EdgeExtractionOneMillionQuads(benchmark::State& state) {
    const std::unique_ptr<CBranchGroup> plate = quadPlate(oneMillion);
    for (auto _ : state) {
        CExtractEdgeVisitor extract;
        plate->accept(extract);
        const std::unique_ptr<CBranchGroup> edges(extract.makeEdgeGroup());
        state.counters["free_edges"] = static_cast<double>(extract.nextRodId - 1);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * oneMillion);
}

// The argument is the number of items: 10 M, and 5.2 M just past a doubling of the id
// table's storage, its least favourable size.
void BM_MemoryPerNode(benchmark::State& state) {
    const auto n = static_cast<unsigned>(state.range(0));
    measure(state, n, [n] {
        auto set = std::make_unique<CNodeSet>();
        fillNodes(*set, n);
        return set;
    });
}

void BM_MemoryPerQuad(benchmark::State& state) {
    const auto n = static_cast<unsigned>(state.range(0));
    measure(state, n, [n] {
        auto set = std::make_unique<CBasicElementSet>();
        fillQuads(*set, n);
        return set;
    });
}

void BM_EmptyModel(benchmark::State& state) {
    const std::size_t heapBefore = mallinfo2().uordblks + mallinfo2().hblkhd;
    const auto kept = std::make_unique<CModel>(L"kept");
    state.counters["heap_bytes"] =
        static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd - heapBefore);
    for (auto _ : state) {
        auto model = std::make_unique<CModel>(L"empty");
        benchmark::DoNotOptimize(model.get());
    }
}

void BM_KeepNamesApart(benchmark::State& state) {
    const auto count = static_cast<unsigned>(state.range(0));
    const bool oneName = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto sets = std::make_unique<CValueSetCollection>();
        for (unsigned i = 0; i < count; ++i) {
            sets->add(new CAutoFloatValueSet(oneName ? L"p" : L"p" + std::to_wstring(i)));
        }
        state.ResumeTiming();
        sets->keepNamesApart(0, L"");
        state.PauseTiming();
        sets.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_KeepNamesApart)->Args({20'000, 1})->Args({20'000, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddTenMillionNodes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenMillionElementLookupsById)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NodeOctreeBuildOneMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredThousandBoxQueries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElementOctreeBuildOneMillionQuads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EdgeExtractionOneMillionQuads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryPerNode)
    ->Arg(tenMillion)
    ->Arg(5'200'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryPerQuad)
    ->Arg(tenMillion)
    ->Arg(5'200'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
