// One load of a "webtube" condition file through the webtube sequencer: the sections, the
// report chains, the fixed pad design's network (fan, ring, spokes, 472 grooves cut by 80
// branches and broken into pieces), the clean-up and renumbering, and the Nastran mesh file,
// written into a folder of its own. The condition file is the tube-network test fixture.
//
// BM_WebtubeDivision loads it with a finer element_division_size (1 / the argument): the
// grooves then make about 200,000 nodes per unit of the argument, and the peak memory per node
// of the whole load is what the bound on the division's node count is taken from.
#include "ProcessMemory.h"
#include "foundation/CTextFileReader.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CModel.h"
#include "platform/Console.h"
#include "slurry/CWebtubeModelSequencer.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

const std::filesystem::path fixture =
    std::filesystem::path(VELMORA_SOURCE_DIR) / "tests/data/slurry/pad1.cond";

// Runs the benchmark inside a folder of its own, where the mesh files go, with the console
// quiet; the message sink writes to the console here.
class QuietFolder {
public:
    QuietFolder()
        : folder(std::filesystem::temp_directory_path() /
                 ("velmora-webtube-bench-" + std::to_string(getpid()))),
          previous(std::filesystem::current_path()) {
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
        platform::setConsoleSink([](std::string_view) {});
    }
    ~QuietFolder() {
        platform::setConsoleSink({});
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }
    QuietFolder(const QuietFolder&) = delete;
    QuietFolder& operator=(const QuietFolder&) = delete;

    const std::filesystem::path folder;

private:
    const std::filesystem::path previous;
};

// The model of one load, or null when the load failed.
std::unique_ptr<CModel> load(const std::filesystem::path& path) {
    auto model = std::make_unique<CModel>(path.wstring(), path.stem().wstring());
    model->condition.solverSetting.solverType = 5;
    CTextFileReader reader;
    reader.open(path.wstring());
    CWebtubeModelSequencer sequencer(model.get(), &reader);
    return sequencer.read() ? std::move(model) : nullptr;
}

void BM_WebtubeLoad(benchmark::State& state) {
    const QuietFolder quiet;
    std::size_t elements = 0;
    for (auto _ : state) {
        const std::unique_ptr<CModel> model = load(fixture);
        if (model == nullptr) {
            state.SkipWithError("the webtube load failed");
            break;
        }
        elements = model->getElementSet()->end() - 1;
    }
    state.counters["elements"] = static_cast<double>(elements);
}
BENCHMARK(BM_WebtubeLoad)->Unit(benchmark::kMillisecond);

void BM_WebtubeDivision(benchmark::State& state) {
    const QuietFolder quiet;
    std::ifstream in(fixture);
    std::stringstream text;
    text << in.rdbuf();
    std::string cond = text.str();
    const std::string key = "element_division_size = 50.0";
    cond.replace(cond.find(key), key.size(),
                 "element_division_size = " + std::to_string(1.0 / state.range(0)));
    const std::filesystem::path path = quiet.folder / "fine.cond";
    std::ofstream(path) << cond;
    malloc_trim(0);
    resetPeakMemory();
    const long before = statusKiB("VmRSS");
    double nodes = 0.0;
    for (auto _ : state) {
        const std::unique_ptr<CModel> model = load(path);
        if (model == nullptr) {
            state.SkipWithError("the webtube load failed");
            break;
        }
        nodes = static_cast<double>(model->getNodeSet()->end() - 1);
    }
    state.counters["nodes"] = nodes;
    state.counters["peak_bytes_per_node"] = 1024.0 * (statusKiB("VmHWM") - before) / nodes;
    state.counters["ns_per_node"] = benchmark::Counter(
        nodes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WebtubeDivision)->Arg(1)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
