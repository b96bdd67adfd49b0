#include "surface/CZygRaster.h"

#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CComponentEntity.h"
#include "model/values/CAutoFloatValueSet.h"
#include "surface/CZygModelCreator.h"

#include <algorithm>
#include <utility>

namespace {

unsigned nextId(unsigned end) {
    return end == 0 ? 1 : end;
}

bool usableCorner(const CZygMapTarget& target, unsigned id) {
    double value = 0.0;
    return target.nodes->find(id) != nullptr && target.heights->getValue(id, value) &&
           !CFloatValueSet::isMissingValue(value);
}

// The cell (this pixel, its right neighbour, the one below right, the one below) becomes a
// quadrilateral when all four corners are usable.
bool addCell(const CZygMapTarget& target, CComponentEntity& component, unsigned elementId,
             const unsigned (&corners)[4]) {
    for (unsigned id : corners) {
        if (!usableCorner(target, id)) {
            return false;
        }
    }
    target.elements->addQuad(elementId,
                             CQuad(elementId, corners[0], corners[1], corners[2], corners[3]));
    component.elementIds->push_back(elementId);
    return true;
}

} // namespace

void CZygRaster::accept(std::int32_t column, std::int32_t row) {
    const std::uint64_t k = count_++;
    if (width == 0) {
        return;
    }
    if (k == 0) {
        first_ = {column, row};
    }
    if (regular_) {
        const Pixel next = expected(k);
        if (next.column == column && next.row == row) {
            return;
        }
        regular_ = false;
        pixels_.reserve(k + 1);
        for (std::uint64_t i = 0; i < k; ++i) {
            pixels_.push_back(expected(i));
        }
    }
    pixels_.push_back({column, row});
}

// Only asked while the lines so far matched it, so it fits the file's 32-bit numbers; past
// that range it gives a pixel that no line can name.
CZygRaster::Pixel CZygRaster::expected(std::uint64_t k) const {
    const std::int64_t column = first_.column + static_cast<std::int64_t>(k % width);
    const std::int64_t row = first_.row + static_cast<std::int64_t>(k / width);
    if (column > INT32_MAX || row > INT32_MAX) {
        return {INT32_MIN, INT32_MIN};
    }
    return {static_cast<std::int32_t>(column), static_cast<std::int32_t>(row)};
}

void CZygRaster::buildQuads(const CZygMapTarget& target, CComponentEntity& component) const {
    if (width < 2 || height < 2) {
        return;
    }
    if (regular_) {
        countingWalk(target, component);
    } else {
        neighbourWalk(target, component);
    }
}

// Cell (i, j) takes the element id first + j (width - 1) + i whether or not it is made, and
// only rows that the lines reached are walked: a header's size alone never costs a cell.
void CZygRaster::countingWalk(const CZygMapTarget& target, CComponentEntity& component) const {
    const std::uint64_t w = width;
    const std::uint64_t nx = w - 1;
    const unsigned firstElement = nextId(target.elements->end());
    for (std::uint64_t j = 0; j + 1 < height; ++j) {
        const std::uint64_t below = (j + 1) * w;
        if (below + 1 >= count_) {
            break;
        }
        const std::uint64_t cells = std::min(nx, count_ - below - 1);
        for (std::uint64_t i = 0; i < cells; ++i) {
            const auto c0 = static_cast<unsigned>(firstId + j * w + i);
            const auto c3 = static_cast<unsigned>(firstId + below + i);
            const unsigned corners[4] = {c0, c0 + 1, c3 + 1, c3};
            addCell(target, component, static_cast<unsigned>(firstElement + j * nx + i), corners);
        }
    }
}

// Pixels are looked up by their numbers; of two lines naming one pixel the first counts.
// Cells are made row by row, column by column, and numbered one after the other.
void CZygRaster::neighbourWalk(const CZygMapTarget& target, CComponentEntity& component) const {
    struct Line {
        std::int64_t row;
        std::int64_t column;
        std::uint64_t k;
    };
    std::vector<Line> lines;
    lines.reserve(pixels_.size());
    for (std::uint64_t k = 0; k < pixels_.size(); ++k) {
        lines.push_back({pixels_[k].row, pixels_[k].column, k});
    }
    const auto byPixel = [](const Line& a, const Line& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    };
    std::stable_sort(lines.begin(), lines.end(), byPixel);
    lines.erase(std::unique(lines.begin(), lines.end(),
                            [](const Line& a, const Line& b) {
                                return a.row == b.row && a.column == b.column;
                            }),
                lines.end());
    const auto idAt = [&](std::int64_t row, std::int64_t column, unsigned& id) {
        const Line probe{row, column, 0};
        const auto found = std::lower_bound(lines.begin(), lines.end(), probe, byPixel);
        if (found == lines.end() || found->row != row || found->column != column) {
            return false;
        }
        id = static_cast<unsigned>(firstId + found->k);
        return true;
    };
    unsigned elementId = nextId(target.elements->end());
    for (const Line& line : lines) {
        unsigned corners[4] = {static_cast<unsigned>(firstId + line.k), 0, 0, 0};
        if (idAt(line.row, line.column + 1, corners[1]) &&
            idAt(line.row + 1, line.column + 1, corners[2]) &&
            idAt(line.row + 1, line.column, corners[3]) &&
            addCell(target, component, elementId, corners)) {
            ++elementId;
        }
    }
}
