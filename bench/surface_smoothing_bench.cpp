// Smoothing a surface-map project of about 1000 x 1000 pixels across both seams: three maps
// of 1000 x 1000 pixels of 0.1 mm, shifted by -33.3 and +33.3 mm and cut to their bands of a
// 100 x 100 mm region, with the default smoothing width (100 mm: 500 nodes either side of a
// seam) and sigma. The maps are written once to the temporary folder. A second run gives
// each map "No Data" outside its inscribed disc, as an interferometer's aperture leaves it,
// so that the slices near the top and bottom hold long runs of pixels without a height.
#include "model/mesh/CNodeSet.h"
#include "model/octree/COctTreeBuildVisitor.h"
#include "model/tree/CModel.h"
#include "platform/Console.h"
#include "surface/CZygModelCreator.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

const std::filesystem::path folder =
    std::filesystem::temp_directory_path() / "velmora-smoothing-bench";

void writeMap(const std::filesystem::path& path, double tilt, bool disc) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    std::fprintf(out, "Zygo XYZ Data File - Format 1\n1 8 1 3 \"\"\n305 40 655 899 1 255\n"
                      "0 0 1000 1000\n\"\"\n\"\"\n\"\"\n0 0.5 6.328e-007 0 1 0 0.0001000 1\n"
                      "a\nb\nc\nd\ne\n#\n");
    for (int row = 0; row < 1000; ++row) {
        for (int column = 0; column < 1000; ++column) {
            if (disc && std::hypot(column - 499.5, row - 499.5) > 500.0) {
                std::fprintf(out, "%d %d No Data\n", column, row);
                continue;
            }
            std::fprintf(out, "%d %d %.13f\n", column, row,
                         1e-4 * std::sin(column * 0.01) * std::cos(row * 0.013) + tilt * column);
        }
    }
    std::fprintf(out, "#\n");
    std::fclose(out);
}

std::wstring writeProject(bool disc) {
    std::filesystem::create_directories(folder);
    writeMap(folder / "left.xyz", 1e-7, disc);
    writeMap(folder / "centre.xyz", 0.0, disc);
    writeMap(folder / "right.xyz", -1e-7, disc);
    const std::filesystem::path project = folder / "project.zyp";
    std::FILE* out = std::fopen(project.c_str(), "wb");
    std::fprintf(out, "<common>\nsize_x = 100\nsize_y = 100\ncenter_x = 50\ncenter_y = 50\n"
                      "diameter = 100\nedge_notused = 0\ninspection_pitch = 5\n"
                      "inspection_size = 1\nmagnification_z = 5000\ncut = 1\n</common>\n"
                      "<left>\nfile = left.xyz\noffset = -33.3\ncolor = 0000ff\n</left>\n"
                      "<center>\nfile = centre.xyz\noffset = 0\ncolor = 00ff00\n</center>\n"
                      "<right>\nfile = right.xyz\noffset = 33.3\ncolor = ff0000\n</right>\n");
    std::fclose(out);
    return project.wstring();
}

void smoothProject(benchmark::State& state, bool disc) {
    platform::setConsoleSink([](std::string_view) {});
    CZygModelCreator creator(writeProject(disc));
    const std::unique_ptr<CModel> model = creator.create();
    if (model == nullptr) {
        state.SkipWithError("the project did not load");
        return;
    }
    COctTreeBuildVisitor().buildNodeOctTree(model->getNodeSet());
    for (auto _ : state) {
        creator.smoothSeams(*model);
    }
    state.counters["nodes"] = static_cast<double>(model->getNodeSet()->end() - 1);
    std::filesystem::remove_all(folder);
}

void SmoothProject(benchmark::State& state) {
    smoothProject(state, false);
}

void SmoothProjectWithNoDataOutsideTheDisc(benchmark::State& state) {
    smoothProject(state, true);
}

} // namespace

BENCHMARK(SmoothProject)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SmoothProjectWithNoDataOutsideTheDisc)->Unit(benchmark::kMillisecond)->Iterations(3);
