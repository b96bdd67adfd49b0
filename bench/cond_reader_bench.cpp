// Reading speed of the condition-file creator on a generated thermal file: a grid of 200,000
// quadrilaterals over 201,201 nodes with two parts, in bytes of file per second.

#include "conditions/CCondModelCreator.h"
#include "model/tree/CModel.h"
#include "platform/Console.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// A fixed solver block followed by one-row node, element and material tables, which come before
// the generated node and element data.
const char* header = "<solver>\nsolver_type = thermal\ndimension = 2\nmax_iteration = 1\n"
                     "interval_postfile = 1\nconvergence = 1e-6\nrelaxation_factor = 1\n"
                     "time_progress = 0\nmax_sub_iteration = 1\n</solver>\n"
                     "<thermal_node_bc>\nname = t\nrow = 1\ncol = 2\n<data>\n1, 300\n</data>\n"
                     "</thermal_node_bc>\n<thermal_elem_bc>\nname = e\nrow = 1\ncol = 5\n<data>\n"
                     "1, 1, 0, 0, 0\n</data>\n</thermal_elem_bc>\n<material>\nname = m\nrow = 1\n"
                     "col = 7\n<data>\n1, 0, 1, 1, 1, 1, 1\n</data>\n</material>\n";

// A cells x rows grid of quadrilaterals; the first half of the cells form part 1, the rest
// part 2.
bool writeGrid(const std::filesystem::path& path, unsigned cells, unsigned rows) {
    // Binary mode keeps each "\n" as a single byte on every platform, so the file size matches
    // what was written.
    std::ofstream out(path, std::ios::binary);
    // With 500 cells and 400 rows, size is 501 * 401 = 200,901 nodes.
    out << header << "<node>\nformat = xyz\nsize = " << (cells + 1) * (rows + 1) << "\n<data>\n";
    for (unsigned j = 0; j <= rows; ++j) {
        for (unsigned i = 0; i <= cells; ++i) {
            // Nodes are numbered row by row from 1, at a spacing of 0.125 in x and y.
            out << j * (cells + 1) + i + 1 << ", " << i * 0.125 << ", " << j * 0.125 << ", 0.0\n";
        }
    }
    const unsigned count = cells * rows;
    out << "</data>\n</node>\n<element>\nformat = free\nsize = " << count << "\n<data>\n";
    for (unsigned j = 0; j < rows; ++j) {
        for (unsigned i = 0; i < cells; ++i) {
            // a is the lower-left corner; the corners a, a + 1, a + cells + 2 and a + cells + 1 go
            // round the cell. With 500 cells, the first cell is 1, 2, 503, 502.
            const unsigned a = j * (cells + 1) + i + 1;
            out << "quad, " << j * cells + i + 1 << ", " << a << ", " << a + 1 << ", "
                << a + cells + 2 << ", " << a + cells + 1 << "\n";
        }
    }
    out << "</data>\n</element>\n";
    for (unsigned part = 0; part < 2; ++part) {
        // The elements are split into two halves: with 200,000 elements, part 1 holds 1..100000
        // and part 2 holds 100001..200000. When the count is odd, part 2 gets the extra element.
        const unsigned first = part * count / 2 + 1;
        const unsigned last = (part + 1) * count / 2;
        out << "<part>\nId = " << part + 1 << "\nname = p" << part
            << "\nsize = " << last - first + 1 << "\ncolor = ff\nreffer = elem\n<data>\n";
        for (unsigned id = first; id <= last; ++id) {
            // Ten ids go on each line, and the last line ends at the part's last id.
            out << id << (id % 10 == 0 || id == last ? "\n" : ", ");
        }
        out << "</data>\n</part>\n";
    }
    // The stream state reports whether any write failed.
    return static_cast<bool>(out);
}

void readConditionFile(benchmark::State& state) {
    // Console output is dropped while the benchmark runs, and the sink is cleared again on both
    // ways out.
    platform::setConsoleSink([](std::string_view) {});
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("velmora_cond_bench_" + std::to_string(getpid()) + ".cond");
    if (!writeGrid(path, 500, 400)) {
        state.SkipWithError("cannot write the input file");
        platform::setConsoleSink({});
        return;
    }
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    for (auto _ : state) {
        CCondModelCreator creator(path.wstring());
        std::unique_ptr<CModel> model = creator.createModel();
        // A failed read stops the loop with an error instead of timing an empty result.
        if (model == nullptr) {
            state.SkipWithError("the file was not read");
            break;
        }
        benchmark::DoNotOptimize(model.get());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    std::filesystem::remove(path);
    platform::setConsoleSink({});
}

} // namespace

BENCHMARK(readConditionFile)->Unit(benchmark::kMillisecond);
