#pragma once

#include "model/containers/CMultiListArray.h"
#include "numerics/CSquareArray.h"

#include <cstdint>

// A piece of a groove lying in one plate cell.
struct CMizoFragment {
    std::int32_t groove = 0;
};

// Where a groove crosses a cell edge: the two sides and the edge.
struct CMizoFragmentCrossEdge {
    std::uint8_t first = 0;
    std::uint8_t second = 0;
    std::int32_t edge = 0;
};

// A pad's plate: its own grid of doubles with the plate's physical size, which the groove
// worker divides by its grid counts, three further grids and the per-cell tables of groove
// fragments and edge crossings. Grids and tables stay empty until a caller fills them.
class CPressuredPlate : public CSquareArray<double> {
public:
    CPressuredPlate() = default;
    ~CPressuredPlate() override = default;

    double width = 0.0;
    double height = 0.0;
    double reserved = 0.0;
    CSquareArray<double> secondGrid;
    CSquareArray<double> thirdGrid;
    CMultiListArray<CMizoFragment, 5> fragments;
    CMultiListArray<CMizoFragmentCrossEdge, 5> crossEdges;
    CSquareArray<double> fourthGrid;
};
