// One load of a "webtube" condition file through the webtube sequencer: the sections, the
// report chains, the fixed pad design's network (fan, ring, spokes, 472 grooves cut by 80
// branches and broken into pieces), the clean-up and renumbering, and the Nastran mesh file,
// written into a folder of its own. The condition file is the tube-network test fixture.
#include "foundation/CTextFileReader.h"
#include "model/mesh/CElementSet.h"
#include "model/tree/CModel.h"
#include "platform/Console.h"
#include "slurry/CWebtubeModelSequencer.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

const std::filesystem::path fixture =
    std::filesystem::path(VELMORA_SOURCE_DIR) / "tests/data/slurry/pad1.cond";

void BM_WebtubeLoad(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("velmora-webtube-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    platform::setConsoleSink([](std::string_view) {});
    std::size_t elements = 0;
    for (auto _ : state) {
        auto model = std::make_unique<CModel>(fixture.wstring(), L"pad1");
        model->condition.solverSetting.solverType = 5;
        CTextFileReader reader;
        reader.open(fixture.wstring());
        CWebtubeModelSequencer sequencer(model.get(), &reader);
        if (!sequencer.read()) {
            state.SkipWithError("the webtube load failed");
            break;
        }
        elements = model->getElementSet()->end() - 1;
    }
    state.counters["elements"] = static_cast<double>(elements);
    platform::setConsoleSink({});
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WebtubeLoad)->Unit(benchmark::kMillisecond);

} // namespace
