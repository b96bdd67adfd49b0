#pragma once

#include "model/mesh/CElementSet.h"

#include <vector>

// An element set over a regular grid of cells that stores no elements: a lookup builds the
// cell's quadrilateral (plane grids) or hexahedron in a scratch element, which the next
// lookup overwrites. Cells are numbered x fastest from the first element id; the node at
// grid position (i, j, k) is firstNodeId + i + j·nodesX + k·nodesXY.
class COrderedElementSet : public CElementSet {
public:
    COrderedElementSet() { setGrid(0, 0, 0, 0, 0, 0); }

    // Marks every cell present. A grid needs at least two non-zero counts; with fewer the
    // set has no cells.
    void setGrid(unsigned cellsX, unsigned cellsY, unsigned cellsZ, unsigned firstNode,
                 unsigned firstElement, int part);

    CElementSet* clone() override { return nullptr; }
    CElement** address(unsigned id) override { return elementSlot(id); }
    // The address of the scratch pointer, which holds the cell or null.
    virtual CElement** elementSlot(unsigned id);
    unsigned count() const override { return end(); }
    unsigned lowest() const override { return firstElementId; }
    unsigned end() const override;
    // Its cells are made on lookup: a walk visits the whole grid.
    Run madeRun(unsigned from) const override {
        const unsigned last = end();
        return from < last ? Run{from, last} : Run{last, last};
    }

    unsigned nx = 0;
    unsigned ny = 0;
    unsigned nz = 0;
    unsigned cellsXY = 0;
    unsigned nodesX = 1;
    unsigned nodesY = 1;
    unsigned nodesZ = 1;
    unsigned nodesXY = 1;
    unsigned firstElementId = 0;
    unsigned firstNodeId = 0;
    int partId = 0;

private:
    bool hasCells() const { return (nx != 0) + (ny != 0) + (nz != 0) >= 2; }
    void buildCell(unsigned id, unsigned d);

    CHexa hexaCell;
    CQuad quadCell;
    CElement* currentCell = nullptr;
    std::vector<bool> occupancy;
};
