// One load of a "webtube" condition file through the webtube sequencer: the sections, the
// report chains, the fixed pad design's network (fan, ring, spokes, 472 grooves cut by 80
// branches and broken into pieces), the clean-up and renumbering, and the Nastran mesh file,
// written into a folder of its own. The condition file is the tube-network test fixture.
//
// BM_WebtubeDivision loads it with a finer element_division_size (1 / the argument): the
// grooves then make about 200,000 nodes per unit of the argument, and the peak memory per node
// of the whole load is what the bound on the division's node count is taken from.
//
// BM_WebtubeIds loads it with its node ids raised by the argument and its tube ids by four
// fifths of it (0: the file as it is): the same network, numbered from the millions on, which
// should take the time and the memory of the one numbered from 1.
//
// BM_WebtubeRefusedTube loads it with one more tube line at the id the argument gives (0: none),
// naming a node that no line gives: the line is refused, and the network, numbered on from the
// elements kept, is the same and should take the same time.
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
#include <vector>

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

std::string fixtureText() {
    std::ifstream in(fixture);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The ids of the rows of <node>, <element> and <part> (a part of nodes) raised: node ids by
// `nodes`, tube ids by `elements`. Node 1, the one the header key names, and tube 1 keep
// theirs, so that the network is the same and is renumbered from 1 as the plain one is.
std::string withRaisedIds(const std::string& cond, unsigned nodes, unsigned elements) {
    std::istringstream in(cond);
    std::string out;
    std::string section;
    bool data = false;
    const auto raised = [](const std::string& field, unsigned by) {
        const unsigned long id = std::stoul(field);
        return std::to_string(id == 1 ? id : id + by);
    };
    for (std::string line; std::getline(in, line); out += line + '\n') {
        if (line == "<node>" || line == "<element>" || line == "<part>") {
            section = line;
        } else if (line == "<data>" || line == "</data>") {
            data = line == "<data>" && !section.empty();
        } else if (data) {
            std::istringstream row(line);
            std::vector<std::string> fields;
            for (std::string field; std::getline(row, field, ',');) {
                fields.push_back(field);
            }
            for (std::size_t i = 0; i < fields.size(); ++i) {
                if (section == "<part>" || (section == "<node>" && i == 0) ||
                    (section == "<element>" && (i == 2 || i == 3))) {
                    fields[i] = raised(fields[i], nodes);
                } else if (section == "<element>" && i == 1) {
                    fields[i] = raised(fields[i], elements);
                }
            }
            line.clear();
            for (const std::string& field : fields) {
                line += (line.empty() ? "" : ", ") + field;
            }
        }
    }
    return out;
}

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

// What the loads of one file in a benchmark's iterations left: the last model's node and
// element counts, and how far the peak resident set rose over them.
struct Loads {
    double nodes = 0.0;
    double elements = 0.0;
    long peakKiB = 0;
};

Loads loadEachIteration(benchmark::State& state, const std::filesystem::path& path) {
    malloc_trim(0);
    resetPeakMemory();
    const long before = statusKiB("VmRSS");
    Loads loads;
    for (auto _ : state) {
        const std::unique_ptr<CModel> model = load(path);
        if (model == nullptr) {
            state.SkipWithError("the webtube load failed");
            break;
        }
        loads.nodes = static_cast<double>(model->getNodeSet()->end() - 1);
        loads.elements = static_cast<double>(model->getElementSet()->end() - 1);
    }
    loads.peakKiB = statusKiB("VmHWM") - before;
    return loads;
}

void BM_WebtubeDivision(benchmark::State& state) {
    const QuietFolder quiet;
    std::string cond = fixtureText();
    const std::string key = "element_division_size = 50.0";
    cond.replace(cond.find(key), key.size(),
                 "element_division_size = " + std::to_string(1.0 / state.range(0)));
    const std::filesystem::path path = quiet.folder / "fine.cond";
    std::ofstream(path) << cond;
    const Loads loads = loadEachIteration(state, path);
    state.counters["nodes"] = loads.nodes;
    state.counters["peak_bytes_per_node"] = 1024.0 * loads.peakKiB / loads.nodes;
    state.counters["ns_per_node"] = benchmark::Counter(
        loads.nodes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WebtubeDivision)->Arg(1)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);

void BM_WebtubeIds(benchmark::State& state) {
    const QuietFolder quiet;
    const auto nodes = static_cast<unsigned>(state.range(0));
    const std::filesystem::path path = quiet.folder / "raised.cond";
    std::ofstream(path) << withRaisedIds(fixtureText(), nodes, nodes / 5 * 4);
    const Loads loads = loadEachIteration(state, path);
    state.counters["elements"] = loads.elements;
    state.counters["peak_MiB"] = loads.peakKiB / 1024.0;
}
BENCHMARK(BM_WebtubeIds)->Arg(0)->Arg(5'000'000)->Arg(99'000'000)->Unit(benchmark::kMillisecond);

void BM_WebtubeRefusedTube(benchmark::State& state) {
    const QuietFolder quiet;
    std::string cond = fixtureText();
    if (state.range(0) != 0) {
        const std::string last = "tube, 2, 6, 5, 0.75, 0.25\n";
        cond.replace(cond.find(last), last.size(),
                     last + "tube, " + std::to_string(state.range(0)) + ", 6, 777, 0.75, 0.25\n");
    }
    const std::filesystem::path path = quiet.folder / "refused.cond";
    std::ofstream(path) << cond;
    const Loads loads = loadEachIteration(state, path);
    state.counters["elements"] = loads.elements;
}
BENCHMARK(BM_WebtubeRefusedTube)
    ->Arg(0)
    ->Arg(10'000'000)
    ->Arg(99'999'999)
    ->Unit(benchmark::kMillisecond);

} // namespace
