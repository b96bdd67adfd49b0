#pragma once

#include "formats/mesh/CTextFileWriter.h"
#include "model/mesh/CNodeCompareX.h"
#include "surface/CGaussWeight.h"

#include <cstddef>
#include <string>
#include <vector>

class CFloatValueSet;
class CNode;
class CNodeSet;

// Smooths the heights of a joined surface map across the line x = x0, a seam between two
// maps: the map is cut into slices one pitch high along y; in each slice the nodes are
// ordered by x, and the n nodes on either side of the line get new heights from Gaussian
// kernels that are widest at the line and narrow with the distance from it (kernel i for
// the pair i nodes out). New z and values (z / scale) are written back in place. Offsets
// that fall off an end of a slice give their weight to the centre, so a constant surface
// stays constant; so do the offsets that land on a node without a measured value (a "No
// Data" pixel), which keeps its z and gets no value. A report of one row per slice is
// written when reportPath is set.
class CQuartzGlass {
public:
    static constexpr unsigned maxKernelCount = 2048;

    // The nodes need an octree; values may be null, and then nothing is written back.
    CQuartzGlass(CNodeSet* nodes, double pitch, CFloatValueSet* values)
        : nodes(nodes), pitch(pitch), values(values) {}

    // sigma2 is the square of the kernels' sigma (in nodes); the kernel count is
    // width / 2 / pitch. False when there are no nodes or no octree, or, with a line, for a
    // pitch not above 0, a scale of 0, a negative width or more than maxKernelCount kernels.
    bool analyze(double sigma2, unsigned sliceCount, double firstY, double x0, double width);
    // n kernels of n weights, kernel i with sigma exp(-i^2 / (2 sigma^2)) sigma.
    bool makeKernels(unsigned n, double sigma);
    // The found nodes sorted by x into the slice; k := the node at or left of x0. False when
    // the slice does not reach x0 on both sides.
    bool collectSlice(double x0, const std::vector<CNode*>& found,
                      std::vector<CNodeCompareX>& slice, unsigned& k);
    // Smooths the nodes on both sides of the line between entries k and k + 1.
    bool writeRow(unsigned k, const std::vector<CNodeCompareX>& slice, int sliceNumber);
    // The weight of the kernel's offsets that fall off either end of a slice of `size` nodes
    // at position p (which lies in the slice): the centre takes it.
    static double fallenWeight(std::size_t size, std::size_t p, const CGaussWeight& kernel);
    // A run of positions of a slice, first to last, whose nodes hold no measured height.
    struct Gap {
        std::size_t first;
        std::size_t last;
    };
    // The weight of the kernel's offsets from p (which lies in no gap) that land on the runs
    // `gaps` (ascending) within toStart before p and toEnd after it; -1 when p lies in one.
    static double gapWeight(const std::vector<Gap>& gaps, std::size_t p, std::size_t toStart,
                            std::size_t toEnd, const CGaussWeight& kernel);
    // The new height at position p of the slice's heights z, in which the runs `gaps`
    // (ascending) hold no measurement and read 0: (w0 + fallen + gap weight) z_p + the sum of
    // w_j (z_(p-j) + z_(p+j)) over the measured offsets inside the slice; z_p itself for a p
    // in a gap, and 0 for a p outside the slice.
    static double smoothAt(const std::vector<double>& z, long p, const CGaussWeight& kernel,
                           const std::vector<Gap>& gaps = {});

    std::vector<CGaussWeight> kernels;
    unsigned kernelCount = 0;
    CNodeSet* nodes;
    double pitch;
    CFloatValueSet* values;
    std::wstring reportPath;
    std::string prefixA;
    std::string prefixB;
    double scale = 5000.0;

private:
    bool parametersAreSound(double width) const;
    bool isMeasured(const CNode& node) const;
    bool inGap(std::size_t p) const;
    void writeBack(CNode& node, long p, double z);
    void openReport();
    void writeReportRow(int sliceNumber, const CNode& left, const CNode& right);

    CTextFileWriter report;
    // Scratch of one row, kept between rows: the old heights, the positions without a
    // measurement, and the new heights on each side.
    std::vector<double> heights;
    std::vector<Gap> gaps;
    std::vector<double> newLeft;
    std::vector<double> newRight;
};
