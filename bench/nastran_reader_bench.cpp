// Reading speed of the Nastran creator on generated small-field files of 200,000 elements,
// one per element kind, in bytes of file per second.

#include "NastranMeshWriter.h"
#include "formats/mesh/CNastranModelCreator.h"
#include "model/tree/CModel.h"
#include "platform/Console.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

void readNastran(benchmark::State& state, const char* kind) {
    platform::setConsoleSink([](std::string_view) {});
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("velmora_nastran_bench_" + std::to_string(getpid()) + "_" + kind + ".nas");
    if (!nastran_bench::writeNastranMesh(path.c_str(), kind, 200000, 20)) {
        state.SkipWithError("cannot write the input file");
        return;
    }
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    const std::wstring widePath = path.wstring();
    for (auto _ : state) {
        CNastranModelCreator creator(widePath);
        std::unique_ptr<CModel> model(creator.createModel());
        benchmark::DoNotOptimize(model.get());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    std::filesystem::remove(path);
    platform::setConsoleSink({});
}

} // namespace

BENCHMARK_CAPTURE(readNastran, quad, "quad")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readNastran, tetra, "tetra")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readNastran, hexa, "hexa")->Unit(benchmark::kMillisecond);
