#include "surface/CQuartzGlass.h"

#include "formats/mesh/WriterText.h"
#include "foundation/CPostMessage.h"
#include "model/mesh/CNodeSet.h"
#include "model/octree/COctTreeFindByBoxVisitor.h"
#include "model/values/CFloatValueSet.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double unbounded = std::numeric_limits<float>::max();

} // namespace

bool CQuartzGlass::parametersAreSound(double width) const {
    if (!(pitch > 0.0) || !std::isfinite(pitch)) {
        messageSink->println(L"Error : the smoothing needs a pixel pitch above 0; nothing is "
                             L"smoothed.");
        return false;
    }
    // The heights are had back from the nodes' z through the factor.
    if (scale == 0.0 || !std::isfinite(scale)) {
        messageSink->println(L"Error : \"magnification_z\" must be a number other than 0 for the "
                             L"smoothing; nothing is smoothed.");
        return false;
    }
    if (!(width >= 0.0)) {
        messageSink->println(L"Error : \"smoothing_width\" must not be negative; nothing is "
                             L"smoothed.");
        return false;
    }
    if (!(width / 2 / pitch < maxKernelCount + 1.0)) {
        messageSink->println(L"Error : \"smoothing_width\" spans more than 2048 nodes on each "
                             L"side of a seam; nothing is smoothed.");
        return false;
    }
    return true;
}

bool CQuartzGlass::analyze(double sigma2, unsigned sliceCount, double firstY, double x0,
                           double width) {
    if (nodes == nullptr || !parametersAreSound(width)) {
        return false;
    }
    kernelCount = static_cast<unsigned>(std::trunc(width / 2 / pitch));
    makeKernels(kernelCount, std::sqrt(sigma2));
    COctTree* tree = nodes->octTree();
    if (tree == nullptr) {
        return false;
    }
    openReport();
    // The rows move their nodes in place: what was drawn from them is drawn again.
    nodes->edits.touch();
    COctTreeFindByBoxVisitor find;
    std::vector<COctTreeLeaf*> leaves;
    find.leaves = &leaves;
    std::vector<CNode*> found;
    std::vector<CNodeCompareX> slice;
    for (unsigned s = 0; s < sliceCount; ++s) {
        const double y = firstY + s * pitch;
        find.queryBox.set(-unbounded, y - pitch / 2, -unbounded, unbounded, y + pitch / 2,
                          unbounded);
        leaves.clear();
        found.clear();
        tree->accept(find);
        find.collectItems(found);
        unsigned k = 0;
        if (collectSlice(x0, found, slice, k)) {
            writeRow(k, slice, static_cast<int>(s));
        }
    }
    if (report.file != nullptr) {
        report.commit();
    }
    return true;
}

bool CQuartzGlass::makeKernels(unsigned n, double sigma) {
    CGaussWeight g;
    g.set(n, sigma);
    kernels.assign(n, CGaussWeight());
    for (unsigned i = 0; i < n; ++i) {
        kernels[i].set(n, sigma * g.weights[i] / g.weights[0]);
    }
    return true;
}

bool CQuartzGlass::collectSlice(double x0, const std::vector<CNode*>& found,
                                std::vector<CNodeCompareX>& slice, unsigned& k) {
    slice.clear();
    for (CNode* node : found) {
        slice.push_back(CNodeCompareX{node});
    }
    sortNodesByX(slice.begin(), slice.end());
    return findIndex(slice, x0, k);
}

// Without heights to write to, every node counts as measured: nothing is written back.
bool CQuartzGlass::isMeasured(const CNode& node) const {
    double value = 0.0;
    return values == nullptr || (values->getValue(node.id, value) && std::isfinite(value));
}

bool CQuartzGlass::inGap(std::size_t p) const {
    const auto gap = std::partition_point(gaps.begin(), gaps.end(),
                                          [p](const Gap& run) { return run.last < p; });
    return gap != gaps.end() && gap->first <= p;
}

// A node without a measurement keeps its z and gets no value.
void CQuartzGlass::writeBack(CNode& node, long p, double z) {
    if (inGap(static_cast<std::size_t>(p))) {
        return;
    }
    node.z = z;
    values->setValue(node.id, z / scale);
}

// All new heights come from the heights as they were before the row; a node without a
// measurement reads 0 there, so that the sums pass over it.
bool CQuartzGlass::writeRow(unsigned k, const std::vector<CNodeCompareX>& slice, int sliceNumber) {
    const long size = static_cast<long>(slice.size());
    heights.resize(slice.size());
    gaps.clear();
    for (std::size_t j = 0; j < slice.size(); ++j) {
        const bool measured = isMeasured(*slice[j].node);
        heights[j] = measured ? slice[j].node->z : 0.0;
        if (measured) {
            continue;
        }
        if (!gaps.empty() && gaps.back().last + 1 == j) {
            gaps.back().last = j;
        } else {
            gaps.push_back({j, j});
        }
    }
    newLeft.assign(kernelCount, 0.0);
    newRight.assign(kernelCount, 0.0);
    for (unsigned i = 0; i < kernelCount; ++i) {
        newLeft[i] = smoothAt(heights, static_cast<long>(k) - i, kernels[i], gaps);
        newRight[i] = smoothAt(heights, static_cast<long>(k) + 1 + i, kernels[i], gaps);
    }
    for (unsigned i = 0; i < kernelCount; ++i) {
        const long left = static_cast<long>(k) - i;
        const long right = static_cast<long>(k) + 1 + i;
        if (i == 0 && right < size && report.file != nullptr) {
            writeReportRow(sliceNumber, *slice[left].node, *slice[right].node);
        }
        if (values == nullptr) {
            continue;
        }
        if (left >= 0) {
            writeBack(*slice[left].node, left, newLeft[i]);
        }
        if (right < size) {
            writeBack(*slice[right].node, right, newRight[i]);
        }
    }
    return true;
}

double CQuartzGlass::fallenWeight(std::size_t size, std::size_t p, const CGaussWeight& kernel) {
    // Offsets beyond p fall off the start, offsets from size - p on off the end.
    return kernel.tail(p + 1) + kernel.tail(size - p);
}

// Over a run on one side the weights are a difference of the kernel's tails: the cost is one
// step a run, however long.
double CQuartzGlass::gapWeight(const std::vector<Gap>& gaps, std::size_t p, std::size_t toStart,
                               std::size_t toEnd, const CGaussWeight& kernel) {
    const auto sum = [&](std::size_t from, std::size_t to) {
        return kernel.tail(from) - kernel.tail(to + 1);
    };
    double weight = 0.0;
    auto gap = std::partition_point(gaps.begin(), gaps.end(),
                                    [&](const Gap& run) { return run.last + toStart < p; });
    for (; gap != gaps.end() && gap->first <= p + toEnd; ++gap) {
        if (gap->first <= p && p <= gap->last) {
            return -1.0;
        }
        weight += gap->last < p ? sum(p - gap->last, std::min(p - gap->first, toStart))
                                : sum(gap->first - p, std::min(gap->last - p, toEnd));
    }
    return weight;
}

// The offsets inside the slice on both sides are summed pairwise, the rest on its one side;
// four running sums keep the long kernels near the seams from waiting on each addition. A gap
// within reach gives its weight to the centre, as an offset off the end does.
double CQuartzGlass::smoothAt(const std::vector<double>& z, long p, const CGaussWeight& kernel,
                              const std::vector<Gap>& gaps) {
    const std::vector<double>& w = kernel.weights;
    if (p < 0 || static_cast<std::size_t>(p) >= z.size() || w.empty()) {
        return 0.0;
    }
    const auto at = static_cast<std::size_t>(p);
    const double* centre = z.data() + at;
    const std::size_t toStart = std::min(w.size() - 1, at);
    const std::size_t toEnd = std::min(w.size() - 1, z.size() - 1 - at);
    const double gapped = gaps.empty() ? 0.0 : gapWeight(gaps, at, toStart, toEnd, kernel);
    if (gapped < 0.0) {
        return *centre;
    }
    const std::size_t both = std::min(toStart, toEnd);
    double sums[4] = {(w[0] + fallenWeight(z.size(), at, kernel) + gapped) * *centre, 0.0, 0.0,
                      0.0};
    std::size_t j = 1;
    for (; j + 3 <= both; j += 4) {
        for (std::size_t k = 0; k < 4; ++k) {
            sums[k] += w[j + k] * (centre[-static_cast<long>(j + k)] + centre[j + k]);
        }
    }
    for (; j <= both; ++j) {
        sums[0] += w[j] * (centre[-static_cast<long>(j)] + centre[j]);
    }
    for (std::size_t i = both + 1; i <= toStart; ++i) {
        sums[1] += w[i] * centre[-static_cast<long>(i)];
    }
    for (std::size_t i = both + 1; i <= toEnd; ++i) {
        sums[2] += w[i] * centre[i];
    }
    return (sums[0] + sums[1]) + (sums[2] + sums[3]);
}

// The report's path is opened fresh for each run; a path that cannot be written gives no
// report and the smoothing runs all the same.
void CQuartzGlass::openReport() {
    if (reportPath.empty() || !report.openTemporary(reportPath)) {
        return;
    }
    std::string text;
    const auto column = [&](const std::string& label, std::size_t width) {
        writer_text::appendRight(text, label, width);
    };
    column("No.", 8);
    for (const std::string& label : {std::string("y"), prefixA + " before", prefixB + " before",
                                     prefixA + " after", prefixB + " after"}) {
        text += ',';
        column(label, 12);
    }
    text += '\n';
    report.put(text);
}

// Before the row is written back: the old heights of the pair at the line and their new ones.
void CQuartzGlass::writeReportRow(int sliceNumber, const CNode& left, const CNode& right) {
    std::string text;
    writer_text::appendInt(text, sliceNumber, 8);
    for (double v :
         {left.y, left.z / scale, right.z / scale, newLeft[0] / scale, newRight[0] / scale}) {
        text += ',';
        writer_text::appendFixed(text, v, 8, 12);
    }
    text += '\n';
    report.put(text);
}
