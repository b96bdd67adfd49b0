// The CNC changer on a program of 100,000 motion lines (about 4 MB): reading it into a tool
// path, and applying four rule items (plane and rate kinds, every side enabled, three
// divisions each) to its nodes.

#include "cnc/CZeekoModel.h"
#include "cnc/CZeekoModelCreator.h"
#include "foundation/CPostMessage.h"
#include "platform/Console.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// With 500 points per raster this makes 200 rasters, and each raster row holds one motion line per
// point.
constexpr int lineCount = 100000;
constexpr int pointsPerRaster = 500;

// A message sink that drops every message, so that nothing is printed while a program is read or
// processed.
class Silent : public CPostMessage {
public:
    void println(const std::wstring&) override {}
    void print(const std::wstring&) override {}
    void error(const std::wstring&) override {}
    void warning(const std::wstring&) override {}
};

// Raster lines across x = -100..100, stepping down in y from 50 to -50.
std::filesystem::path writeProgram() {
    // The process id in the name keeps benchmark runs started at the same time from writing the
    // same temporary file.
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("velmora_cnc_bench_" + std::to_string(getpid()) + ".cnc");
    std::ofstream out(path, std::ios::binary);
    out << "%\r\n(ZKO BENCH)\r\nM03 S1000\r\n";
    const int rasters = lineCount / pointsPerRaster;
    char line[128];
    for (int i = 0; i < lineCount; ++i) {
        const int raster = i / pointsPerRaster;
        const int step = i % pointsPerRaster;
        // t runs from 0 at step 0 to 200 at step 499, so even rasters go from x = -100 to 100 and
        // odd rasters come back.
        const double t = 200.0 * step / (pointsPerRaster - 1);
        const double x = raster % 2 == 0 ? -100.0 + t : 100.0 - t;
        // Raster 0 lies at y = 50 and raster 199 at y = -50; the division by rasters - 1 needs at
        // least two rasters.
        const double y = 50.0 - 100.0 * raster / (rasters - 1);
        std::snprintf(line, sizeof line, "A1.000 B-2.000 C0.000 X%.3f Y%.3f Z0.010 F500.0\r\n", x,
                      y);
        out << line;
    }
    out << "(ZKOREGIONNAME: CLEARING)\r\nM30\r\n";
    return path;
}

// Turns the item on with limits of ±1e6 and gives every side three divisions of widths 30, 20 and
// 10. Their increases are 0.01, 0.02 and 0.03, and only the first division gets the rate.
void setRules(CZeekoProcessItem& item, double rate) {
    item.active = true;
    item.limitUpper = 1e6;
    item.limitLower = -1e6;
    for (CZeekoProcessSide& side : item.sides) {
        side.enabled = true;
        side.divisionCount = 3;
        const double widths[] = {30.0, 20.0, 10.0};
        for (int k = 0; k < 3; ++k) {
            side.divisions[k].width = widths[k];
            side.divisions[k].increase = 0.01 * (k + 1);
        }
        side.divisions[0].rateBySource = rate;
    }
}

void readCncProgram(benchmark::State& state) {
    Silent silent;
    // The global sink is saved here and put back at the end, so that it does not keep pointing at
    // the local Silent after this function returns.
    CPostMessage* previous = messageSink;
    messageSink = &silent;
    const std::filesystem::path path = writeProgram();
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    // Each iteration reads the whole file again, so bytes processed are the iterations times the
    // file size.
    for (auto _ : state) {
        CZeekoModelCreator creator(path.wstring());
        std::unique_ptr<CModel> model = creator.createModel();
        benchmark::DoNotOptimize(model.get());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    std::filesystem::remove(path);
    messageSink = previous;
}

void applyFourItems(benchmark::State& state) {
    Silent silent;
    CPostMessage* previous = messageSink;
    messageSink = &silent;
    const std::filesystem::path path = writeProgram();
    for (auto _ : state) {
        // Building the model, reading the program and setting the rules are left out of the
        // timing, so only applyProcess is measured.
        state.PauseTiming();
        CZeekoModel model(L"bench");
        CZeekoModelCreator creator(path.wstring());
        // The model is given to the creator before readCncProgram, so the read fills this model
        // and not one of the creator's own.
        creator.model = &model;
        creator.readCncProgram(path.wstring());
        setRules(model.lift, 0.0);
        setRules(model.feed, 0.001);
        setRules(model.aAngle, 0.0);
        setRules(model.spindle, 0.002);
        state.ResumeTiming();
        benchmark::DoNotOptimize(creator.applyProcess(&model));
    }
    // The item rate counts motion lines, 100,000 for each iteration.
    state.SetItemsProcessed(state.iterations() * lineCount);
    std::filesystem::remove(path);
    messageSink = previous;
}

} // namespace

BENCHMARK(readCncProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(applyFourItems)->Unit(benchmark::kMillisecond);
