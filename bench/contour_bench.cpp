// Building contours over large plates, one core: a banded contour with 20 levels over 1 M
// triangles (a 1000 x 500 quad plate, each quad split in two) and a smooth contour over 1 M
// nodes (a 999 x 999 quad plate). The values are a wave across the plate, so most bands run
// through the middle of the mesh and many triangles are cut.
#include "model/mesh/CBasicElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/values/CAutoFloatValueSet.h"
#include "model/values/CRuler.h"
#include "model/values/CValueSetCollection.h"
#include "view/CGradualContour.h"
#include "view/CSeparatedContour.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

struct Plate {
    // nx x ny quads; as triangles when split.
    Plate(unsigned nx, unsigned ny, bool split) {
        auto* sets = root.setValueSetCollection(std::make_unique<CValueSetCollection>());
        values = new CAutoFloatValueSet(L"wave");
        sets->add(values);
        for (unsigned j = 0; j <= ny; ++j) {
            for (unsigned i = 0; i <= nx; ++i) {
                const unsigned id = 1 + i + j * (nx + 1);
                nodes->add(id, CNode(id, i, j, 0.0));
                values->setValue(id, std::sin(i / 40.0) * std::cos(j / 30.0) + i / 500.0);
            }
        }
        unsigned id = 1;
        for (unsigned j = 0; j < ny; ++j) {
            for (unsigned i = 0; i < nx; ++i) {
                const unsigned a = 1 + i + j * (nx + 1);
                const unsigned c = a + nx + 2;
                if (split) {
                    elements->addTria(id, CTria(id, a, a + 1, c));
                    part->elementIds->push_back(id++);
                    elements->addTria(id, CTria(id, c, c - 1, a));
                } else {
                    elements->addQuad(id, CQuad(id, a, a + 1, c, c - 1));
                }
                part->elementIds->push_back(id++);
            }
        }
    }

    CBranchGroup root{L"Root"};
    CBranchGroup* group = root.addChild(std::make_unique<CBranchGroup>(L"Component"));
    CComponentEntity* part = group->addChild(std::make_unique<CComponentEntity>(L"Plate"));
    CNodeSet* nodes = root.setNodeSet(std::make_unique<CNodeSet>());
    CElementSet* elements = root.setElementSet(std::make_unique<CBasicElementSet>());
    CAutoFloatValueSet* values = nullptr;
};

template <class Contour> void buildContour(benchmark::State& state, Plate& plate, bool banded) {
    CRuler ruler(L"wave", L"", CValueSet::perNode);
    ruler.separate = banded;
    Contour contour(L"Contour[Plate]", {plate.part}, &ruler);
    for (auto _ : state) {
        contour.update(&ruler);
        benchmark::DoNotOptimize(contour.childCount());
    }
    state.counters["levels"] = ruler.levelCount;
}

void BM_BandedContour1MTriangles(benchmark::State& state) {
    static Plate plate(1000, 500, true);
    buildContour<CSeparatedContour>(state, plate, true);
    state.counters["triangles"] = static_cast<double>(plate.part->elementIds->size());
}
BENCHMARK(BM_BandedContour1MTriangles)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SmoothContour1MNodes(benchmark::State& state) {
    static Plate plate(999, 999, false);
    buildContour<CGradualContour>(state, plate, false);
    state.counters["nodes"] = plate.nodes->end() - 1;
}
BENCHMARK(BM_SmoothContour1MNodes)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
