// Reading speed of the Nastran creator on generated small-field files of 200,000 elements,
// one per element kind, in bytes of file per second; and the peak memory of reading a deck of
// GRIDs given once or twice.

#include "NastranMeshWriter.h"
#include "ProcessMemory.h"
#include "formats/mesh/CNastranModelCreator.h"
#include "model/tree/CModel.h"
#include "platform/Console.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path scratchPath(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("velmora_nastran_bench_" + std::to_string(getpid()) + "_" + name + ".nas");
}

std::unique_ptr<CModel> load(const std::wstring& path) {
    CNastranModelCreator creator(path);
    return std::unique_ptr<CModel>(creator.createModel());
}

void readNastran(benchmark::State& state, const char* kind) {
    platform::setConsoleSink([](std::string_view) {});
    const std::filesystem::path path = scratchPath(kind);
    if (!nastran_bench::writeNastranMesh(path.c_str(), kind, 200000, 20)) {
        state.SkipWithError("cannot write the input file");
        return;
    }
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    const std::wstring widePath = path.wstring();
    for (auto _ : state) {
        benchmark::DoNotOptimize(load(widePath).get());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    std::filesystem::remove(path);
    platform::setConsoleSink({});
}

// Arguments: the GRIDs, and how many times the file gives them. peak_MB is the read's rise
// of the resident set's high-water mark. The ids given again are counted at a bit each, so a
// deck given twice costs the nodes' second records and little more.
void readRepeatedGrids(benchmark::State& state) {
    platform::setConsoleSink([](std::string_view) {});
    const auto count = static_cast<unsigned>(state.range(0));
    const auto times = static_cast<unsigned>(state.range(1));
    const std::filesystem::path path = scratchPath("grids");
    if (!nastran_bench::writeNastranGrids(path.c_str(), count, times)) {
        state.SkipWithError("cannot write the input file");
        return;
    }
    for (auto _ : state) {
        malloc_trim(0);
        resetPeakMemory();
        const long before = statusKiB("VmRSS");
        benchmark::DoNotOptimize(load(path.wstring()).get());
        state.counters["peak_MB"] = static_cast<double>(statusKiB("VmHWM") - before) / 1024.0;
    }
    std::filesystem::remove(path);
    platform::setConsoleSink({});
}

} // namespace

BENCHMARK_CAPTURE(readNastran, quad, "quad")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readNastran, tetra, "tetra")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readNastran, hexa, "hexa")->Unit(benchmark::kMillisecond);
BENCHMARK(readRepeatedGrids)
    ->ArgsProduct({{1000000, 3000000}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
