#include "support/ConsoleCapture.h"
#include "support/ScratchFile.h"

#include "foundation/MissingValue.h"
#include "model/mesh/CNodeSet.h"
#include "model/octree/COctTreeBuildVisitor.h"
#include "model/values/CAutoFloatValueSet.h"
#include "surface/CQuartzGlass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <functional>
#include <numeric>
#include <sstream>

namespace {

// Nodes at every integer x of [0, columns) and y of [0, rows), z = height(x, y), with their
// values z / 5000, and the node octree. A NaN height is a "No Data" pixel as the map reader
// makes it: z 0 and the missing-value marker.
struct Grid {
    CNodeSet nodes;
    CAutoFloatValueSet values{L"z"};

    Grid(int columns, int rows, const std::function<double(int, int)>& height) {
        unsigned id = 1;
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < columns; ++x, ++id) {
                const double h = height(x, y);
                nodes.add(id, CNode(id, x, y, std::isnan(h) ? 0.0 : h));
                values.setValue(id, std::isnan(h) ? missingValue : h / 5000.0);
            }
        }
        COctTreeBuildVisitor().buildNodeOctTree(&nodes);
    }
    Grid(int columns, int rows, const std::function<double(int)>& height)
        : Grid(columns, rows, [&](int x, int) { return height(x); }) {}

    // z of the row y = 0, by x.
    std::vector<double> row(int columns) {
        std::vector<double> z;
        for (int x = 0; x < columns; ++x) {
            z.push_back(nodes.find(static_cast<unsigned>(x) + 1)->z);
        }
        return z;
    }
};

} // namespace

// The weights that reach a position sum to 1 wherever it lies, whichever end the kernel
// passes: a constant comes out unchanged.
TEST(CQuartzGlass, WeightsSumToOneAtEveryPositionOfShortAndLongSlices) {
    for (unsigned n : {1u, 2u, 8u, 13u}) {
        CGaussWeight kernel;
        kernel.set(n, 3.0);
        for (std::size_t size : {1u, 2u, 5u, 8u, 15u, 40u}) {
            const std::vector<double> z(size, 2.5);
            for (long p = 0; p < static_cast<long>(size); ++p) {
                EXPECT_NEAR(CQuartzGlass::smoothAt(z, p, kernel), 2.5, 1e-12)
                    << "kernel " << n << " size " << size << " position " << p;
            }
            EXPECT_EQ(CQuartzGlass::smoothAt(z, static_cast<long>(size), kernel), 0.0);
            EXPECT_EQ(CQuartzGlass::smoothAt(z, -1, kernel), 0.0);
        }
    }
}

TEST(CQuartzGlass, SmoothsWithTheKernelInsideTheSlice) {
    CGaussWeight kernel;
    kernel.set(3, 1.0);
    const std::vector<double>& w = kernel.weights;
    const std::vector<double> z = {1.0, 2.0, 4.0, 8.0, 16.0};
    EXPECT_NEAR(CQuartzGlass::smoothAt(z, 2, kernel),
                w[0] * 4.0 + w[1] * (2.0 + 8.0) + w[2] * (1.0 + 16.0), 1e-12);
    // At the start offsets 1 and 2 fall off to the left: the centre takes them.
    EXPECT_NEAR(CQuartzGlass::smoothAt(z, 0, kernel),
                (w[0] + w[1] + w[2]) * 1.0 + w[1] * 2.0 + w[2] * 4.0, 1e-12);
}

// A position without a measurement (read as 0) takes no part: its weight goes to the centre,
// as an offset off an end does, and it keeps its own height. Checked offset by offset against
// runs of gaps alone, side by side, at the ends and longer than the kernel.
TEST(CQuartzGlass, PositionsWithoutAMeasurementAreLeftOutOfTheSums) {
    using Gaps = std::vector<CQuartzGlass::Gap>;
    const Gaps layouts[] = {{{2, 2}}, {{0, 1}, {4, 4}, {6, 8}}, {{3, 9}}, {{11, 11}}};
    for (unsigned n : {1u, 3u, 6u}) {
        CGaussWeight kernel;
        kernel.set(n, 2.0);
        const std::vector<double>& w = kernel.weights;
        for (const Gaps& gaps : layouts) {
            std::vector<double> z(12);
            std::vector<bool> gap(z.size(), false);
            for (const CQuartzGlass::Gap& run : gaps) {
                std::fill(gap.begin() + run.first, gap.begin() + run.last + 1, true);
            }
            for (std::size_t i = 0; i < z.size(); ++i) {
                z[i] = gap[i] ? 0.0 : 1.0 + i * i;
            }
            for (long p = 0; p < 12; ++p) {
                double expected = z[p];
                if (!gap[p]) {
                    expected = w[0] * z[p];
                    for (long d = 1; d < static_cast<long>(n); ++d) {
                        for (long q : {p - d, p + d}) {
                            const bool inside = q >= 0 && q < 12 && !gap[q];
                            expected += w[d] * (inside ? z[q] : z[p]);
                        }
                    }
                }
                EXPECT_NEAR(CQuartzGlass::smoothAt(z, p, kernel, gaps), expected, 1e-12)
                    << "kernel " << n << " gaps from " << gaps[0].first << " position " << p;
            }
        }
    }
}

TEST(CQuartzGlass, ConstantSurfaceStaysConstantAtTheSeamsAndTheSliceEnds) {
    // Seams near the start, in the middle and near the end; a width of 40 gives kernels of
    // 20 nodes, longer than either side of every slice of 30.
    for (double x0 : {1.5, 14.5, 27.5}) {
        for (double width : {10.0, 40.0}) {
            Grid grid(30, 4, [](int) { return 7.0; });
            CQuartzGlass glass(&grid.nodes, 1.0, &grid.values);
            ASSERT_TRUE(glass.analyze(25.0, 4, 0.0, x0, width));
            grid.nodes.forEachNode([&](unsigned id, CNode* node) {
                EXPECT_NEAR(node->z, 7.0, 1e-12) << x0 << " " << width << " node " << id;
                double value = 0.0;
                grid.values.getValue(id, value);
                EXPECT_NEAR(value, 7.0 / 5000.0, 1e-15);
            });
        }
    }
}

// "No Data" pixels beside the seam, alone and in runs: they keep z 0 and the marker, and the
// measured pixels around them are not pulled towards 0.
TEST(CQuartzGlass, NoDataPixelsGetNoHeightAndPullNoNeighbour) {
    const auto height = [](int x, int y) {
        const bool noData = (x == 13 && y == 0) || (x >= 14 && x <= 16 && y == 1) || x == 25;
        return noData ? std::nan("") : 7.0;
    };
    Grid grid(30, 3, height);
    CQuartzGlass glass(&grid.nodes, 1.0, &grid.values);
    ASSERT_TRUE(glass.analyze(25.0, 3, 0.0, 14.5, 20.0));
    unsigned noData = 0;
    grid.nodes.forEachNode([&](unsigned id, CNode* node) {
        double value = 0.0;
        ASSERT_TRUE(grid.values.getValue(id, value));
        if (std::isnan(height(static_cast<int>(node->x), static_cast<int>(node->y)))) {
            ++noData;
            EXPECT_EQ(node->z, 0.0) << "node " << id;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(value), missingValueBits) << "node " << id;
            return;
        }
        EXPECT_NEAR(node->z, 7.0, 1e-12) << "node " << id;
        EXPECT_NEAR(value, 7.0 / 5000.0, 1e-15) << "node " << id;
    });
    EXPECT_EQ(noData, 7u);
}

TEST(CQuartzGlass, StepAcrossTheSeamIsDampedAndStaysMonotonic) {
    Grid grid(30, 1, [](int x) { return x < 15 ? 0.0 : 1.0; });
    CQuartzGlass glass(&grid.nodes, 1.0, &grid.values);
    const std::uint64_t drawnUnder = grid.nodes.edits.stamp();
    ASSERT_TRUE(glass.analyze(16.0, 1, 0.0, 14.5, 12.0));
    EXPECT_NE(grid.nodes.edits.stamp(), drawnUnder) << "nodes moved in place: drawn again";
    const std::vector<double> z = grid.row(30);
    EXPECT_LT(z[15] - z[14], 0.5);
    EXPECT_GT(z[14], 0.0);
    EXPECT_LT(z[15], 1.0);
    EXPECT_NEAR(z[14] + z[15], 1.0, 1e-12) << "the kernels are symmetric about the seam";
    for (int x = 1; x < 30; ++x) {
        EXPECT_GE(z[x], z[x - 1] - 1e-12) << x;
    }
    EXPECT_EQ(z[0], 0.0) << "beyond the kernels nothing changes";
    EXPECT_EQ(z[29], 1.0);
    double value = 0.0;
    grid.values.getValue(15, value);
    EXPECT_DOUBLE_EQ(value, z[14] / 5000.0);
}

TEST(CQuartzGlass, UnsoundParametersChangeNothingAndSayWhich) {
    const struct {
        double pitch;
        double width;
        double scale;
        const char* message;
    } cases[] = {
        {0.0, 10.0, 5000.0,
         "Error : the smoothing needs a pixel pitch above 0; nothing is smoothed.\n"},
        {-1.0, 10.0, 5000.0,
         "Error : the smoothing needs a pixel pitch above 0; nothing is smoothed.\n"},
        {1.0, -10.0, 5000.0,
         "Error : \"smoothing_width\" must not be negative; nothing is smoothed.\n"},
        {1e-9, 10.0, 5000.0,
         "Error : \"smoothing_width\" spans more than 2048 nodes on each side of a "
         "seam; nothing is smoothed.\n"},
        // Every value written back would be z / 0.
        {1.0, 10.0, 0.0,
         "Error : \"magnification_z\" must be a number other than 0 for the smoothing; nothing "
         "is smoothed.\n"},
    };
    for (const auto& c : cases) {
        Grid grid(30, 1, [](int x) { return x < 15 ? 0.0 : 1.0; });
        const std::vector<double> before = grid.row(30);
        CQuartzGlass glass(&grid.nodes, c.pitch, &grid.values);
        glass.scale = c.scale;
        ConsoleCapture console;
        EXPECT_FALSE(glass.analyze(16.0, 1, 0.0, 14.5, c.width));
        EXPECT_EQ(console.text(), c.message);
        EXPECT_EQ(grid.row(30), before);
    }
}

TEST(CQuartzGlass, WithoutOctreeOrHeightsNothingChanges) {
    Grid grid(30, 1, [](int x) { return x < 15 ? 0.0 : 1.0; });
    const std::vector<double> before = grid.row(30);
    CQuartzGlass withoutValues(&grid.nodes, 1.0, nullptr);
    EXPECT_TRUE(withoutValues.analyze(16.0, 1, 0.0, 14.5, 12.0));
    EXPECT_EQ(grid.row(30), before);
    grid.nodes.deleteOctTree();
    CQuartzGlass withoutOctree(&grid.nodes, 1.0, &grid.values);
    EXPECT_FALSE(withoutOctree.analyze(16.0, 1, 0.0, 14.5, 12.0));
    EXPECT_EQ(grid.row(30), before);
    EXPECT_EQ(withoutOctree.kernelCount, 6u);
}

TEST(CQuartzGlass, ReportHasAHeaderAndARowPerSliceThatReachesTheSeam) {
    // Slices y = 0 and 1 reach the seam; y = 5 finds no node.
    Grid grid(30, 2, [](int x) { return x < 15 ? 0.0 : 5000.0; });
    const ScratchFile report("", L"report.csv");
    CQuartzGlass glass(&grid.nodes, 1.0, &grid.values);
    glass.reportPath = report.path();
    glass.prefixA = "L";
    glass.prefixB = "R";
    ASSERT_TRUE(glass.analyze(16.0, 2, 0.0, 14.5, 12.0));
    std::ifstream in(report.utf8Path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string lines = text.str();
    EXPECT_TRUE(lines.starts_with("     No.,           y,    L before,    R before,     L after,"
                                  "     R after\r\n       0,  0.00000000,  0.00000000,"))
        << lines;
    EXPECT_NE(lines.find("\r\n       1,  1.00000000,  0.00000000,  1.00000000,"),
              std::string::npos);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 3);
}
