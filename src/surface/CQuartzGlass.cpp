#include "surface/CQuartzGlass.h"

#include "formats/mesh/WriterText.h"
#include "foundation/CPostMessage.h"
#include "model/CFloatValueSet.h"
#include "model/CNodeSet.h"
#include "model/COctTreeFindByBoxVisitor.h"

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

// All new heights come from the heights as they were before the row.
bool CQuartzGlass::writeRow(unsigned k, const std::vector<CNodeCompareX>& slice, int sliceNumber) {
    const long size = static_cast<long>(slice.size());
    heights.resize(slice.size());
    for (std::size_t j = 0; j < slice.size(); ++j) {
        heights[j] = slice[j].node->z;
    }
    newLeft.assign(kernelCount, 0.0);
    newRight.assign(kernelCount, 0.0);
    for (unsigned i = 0; i < kernelCount; ++i) {
        newLeft[i] = smoothedAt(static_cast<long>(k) - i, kernels[i]);
        newRight[i] = smoothedAt(static_cast<long>(k) + 1 + i, kernels[i]);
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
            slice[left].node->z = newLeft[i];
            values->setValue(slice[left].node->id, newLeft[i] / scale);
        }
        if (right < size) {
            slice[right].node->z = newRight[i];
            values->setValue(slice[right].node->id, newRight[i] / scale);
        }
    }
    return true;
}

double CQuartzGlass::smoothedAt(long p, const CGaussWeight& kernel) {
    if (!effectiveWeights(heights.size(), p, kernel, weights)) {
        return 0.0;
    }
    return smoothAt(heights, static_cast<std::size_t>(p), weights);
}

bool CQuartzGlass::effectiveWeights(std::size_t size, long p, const CGaussWeight& kernel,
                                    std::vector<double>& out) {
    out.clear();
    if (p < 0 || static_cast<std::size_t>(p) >= size) {
        return false;
    }
    const std::vector<double>& w = kernel.weights;
    const auto at = static_cast<std::size_t>(p);
    double fallen = 0.0;
    for (std::size_t j = 1; j < w.size(); ++j) {
        if (j > at) {
            fallen += w[j];
        }
        if (at + j >= size) {
            fallen += w[j];
        }
    }
    out = w;
    if (!out.empty()) {
        out[0] += fallen;
    }
    return true;
}

double CQuartzGlass::smoothAt(const std::vector<double>& z, std::size_t p,
                              const std::vector<double>& w) {
    if (p >= z.size() || w.empty()) {
        return 0.0;
    }
    double sum = w[0] * z[p];
    const std::size_t toStart = std::min(w.size() - 1, p);
    for (std::size_t j = 1; j <= toStart; ++j) {
        sum += w[j] * z[p - j];
    }
    const std::size_t toEnd = std::min(w.size() - 1, z.size() - 1 - p);
    for (std::size_t j = 1; j <= toEnd; ++j) {
        sum += w[j] * z[p + j];
    }
    return sum;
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
