/*
 * Describes a regular grid of cells and builds the element for a cell id on demand. setGrid fixes
 * the counts, the id bases and the part, and marks every cell present. elementSlot checks an id
 * against that occupancy, and buildCell fills the scratch hexahedron or quadrilateral whose
 * address it returns.
 */
#include "model/mesh/COrderedElementSet.h"

#include "foundation/MessageException.h"
#include "model/containers/DenseTableLimit.h"

#include <cstdint>
#include <limits>

void COrderedElementSet::setGrid(unsigned cellsX, unsigned cellsY, unsigned cellsZ,
                                 unsigned firstNode, unsigned firstElement, int part) {
    nx = cellsX;
    ny = cellsY;
    nz = cellsZ;
    cellsXY = nx * ny;
    nodesX = nx + 1;
    nodesY = ny + 1;
    nodesZ = nz + 1;
    nodesXY = nodesX * nodesY;
    firstNodeId = firstNode;
    firstElementId = firstElement;
    partId = part;
    if (!hasCells()) {
        return;
    }
    // A zero count counts as one, so a 3 by 2 by 0 plane grid has 6 cells.
    const std::uint64_t x = nx != 0 ? nx : 1;
    const std::uint64_t y = ny != 0 ? ny : 1;
    const std::uint64_t z = nz != 0 ? nz : 1;
    const std::uint64_t cells = x * y * z;
    // The ids of all cells must fit in 32 bits, and the cells in the table limit.
    if (cells > std::numeric_limits<unsigned>::max() - static_cast<std::uint64_t>(firstElement)) {
        throw OutOfIndexException();
    }
    if (cells > idTableLimit) {
        throwBeyondTableLimit(static_cast<unsigned>(firstElement + cells - 1));
    }
    occupancy.assign(static_cast<std::size_t>(cells), true);
}

unsigned COrderedElementSet::end() const {
    return hasCells() ? firstElementId + static_cast<unsigned>(occupancy.size()) : 0;
}

CElement** COrderedElementSet::elementSlot(unsigned id) {
    // Resetting first means a miss yields null and a hit replaces the previous cell.
    currentCell = nullptr;
    if (!hasCells() || id < firstElementId) {
        return &currentCell;
    }
    const unsigned d = id - firstElementId;
    if (d >= occupancy.size() || !occupancy[d]) {
        return &currentCell;
    }
    buildCell(id, d);
    return &currentCell;
}

void COrderedElementSet::buildCell(unsigned id, unsigned d) {
    if (nx != 0 && ny != 0 && nz != 0) {
        // With nx 3 and ny 2 (cellsXY 6), d = 7 gives i 1, j 0, k 1. With nodesX 4 and nodesXY 12,
        // the first corner is firstNodeId + 13.
        const unsigned i = (d % cellsXY) % nx;
        const unsigned j = (d % cellsXY) / nx;
        const unsigned k = d / cellsXY;
        const auto node = [&](unsigned a, unsigned b, unsigned c) {
            return firstNodeId + a + b * nodesX + c * nodesXY;
        };
        hexaCell.set(id, node(i, j, k), node(i + 1, j, k), node(i + 1, j + 1, k), node(i, j + 1, k),
                     node(i, j, k + 1), node(i + 1, j, k + 1), node(i + 1, j + 1, k + 1),
                     node(i, j + 1, k + 1));
        currentCell = &hexaCell;
    } else {
        // A plane grid: its first axis is x unless the grid lies in the y-z plane.
        const unsigned first = nx != 0 ? nx : ny;
        const unsigned rowNodes = nx != 0 ? nodesX : nodesY;
        // With nx 3, ny 2 and nz 0, d = 4 gives p = firstNodeId + 1 + 4, and corners at offsets 5,
        // 6, 10 and 9. This follows the node formula, because nodesXY equals the row length when
        // one count is zero.
        const unsigned p = firstNodeId + d % first + (d / first) * rowNodes;
        quadCell.set(id, p, p + 1, p + rowNodes + 1, p + rowNodes);
        currentCell = &quadCell;
    }
    currentCell->partId = partId;
}
