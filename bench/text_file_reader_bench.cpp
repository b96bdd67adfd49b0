// Line reading speed of CTextFileReader on a generated 100 MB mesh-like text file, with LF and
// with CR LF line ends, next to `wc -l` on the same file as the floor of what reading costs.

#include "foundation/CTextFileReader.h"
#include "platform/TextCodec.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr std::size_t fileBytes = 100u << 20;

struct BenchFile {
    std::filesystem::path path;
    std::size_t bytes = 0;
    std::size_t lines = 0;
};

// Lines of 8-column cards of varying length, as a bulk-data mesh file holds them.
BenchFile writeFile(const char* lineEnd) {
    BenchFile file;
    file.path = std::filesystem::temp_directory_path() /
                ("velmora_bench_" + std::to_string(getpid()) + (lineEnd[1] ? "_crlf" : "_lf"));
    std::FILE* out = std::fopen(file.path.c_str(), "wb");
    char line[160];
    for (unsigned id = 1; file.bytes < fileBytes; ++id) {
        const int length =
            id % 3 == 0 ? std::snprintf(line, sizeof line, "CQUAD4  %8u       1%8u%8u%8u%8u%s", id,
                                        id, id + 1, id + 2, id + 3, lineEnd)
                        : std::snprintf(line, sizeof line, "GRID    %8u        %8.3f%8.3f%8.3f%s",
                                        id, id * 0.001, id * 0.002, id * 0.5, lineEnd);
        std::fwrite(line, 1, length, out);
        file.bytes += length;
        ++file.lines;
    }
    std::fclose(out);
    return file;
}

// Written once per run and removed at exit.
const BenchFile& benchFile(bool crlf) {
    struct Files {
        BenchFile lf = writeFile("\n");
        BenchFile crlf = writeFile("\r\n");
        ~Files() {
            std::filesystem::remove(lf.path);
            std::filesystem::remove(crlf.path);
        }
    };
    static Files files;
    return crlf ? files.crlf : files.lf;
}

void reportRates(benchmark::State& state, const BenchFile& file) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * file.lines));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.bytes));
}

void BM_GetLine(benchmark::State& state) {
    const BenchFile& file = benchFile(state.range(0) != 0);
    const std::wstring path = platform::decodeNarrow(file.path.string());
    std::string line;
    for (auto _ : state) {
        CTextFileReader reader;
        reader.open(path);
        std::size_t lines = 0;
        while (reader.getLine(line))
            ++lines;
        if (lines != file.lines)
            state.SkipWithError("wrong line count");
        benchmark::DoNotOptimize(line.data());
    }
    reportRates(state, file);
}
BENCHMARK(BM_GetLine)
    ->ArgName("crlf")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ReadLine(benchmark::State& state) {
    const BenchFile& file = benchFile(state.range(0) != 0);
    const std::wstring path = platform::decodeNarrow(file.path.string());
    for (auto _ : state) {
        CTextFileReader reader;
        reader.open(path);
        std::size_t bytes = 0;
        while (reader.hasLine())
            bytes += reader.readLine().size();
        benchmark::DoNotOptimize(bytes);
    }
    reportRates(state, file);
}
BENCHMARK(BM_ReadLine)
    ->ArgName("crlf")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The reference: `wc -l` on the same (cached) file, process start included.
void BM_WcL(benchmark::State& state) {
    const BenchFile& file = benchFile(state.range(0) != 0);
    const std::string command = "wc -l < '" + file.path.string() + "' > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("wc failed");
    }
    reportRates(state, file);
}
BENCHMARK(BM_WcL)->ArgName("crlf")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
