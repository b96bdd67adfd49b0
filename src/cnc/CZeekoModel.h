#pragma once

#include "cnc/CZeekoChangeMode.h"
#include "cnc/CZeekoProcessItem.h"
#include "model/tree/CModel.h"
#include "numerics/CSquarePlate.h"

#include <cstdint>
#include <deque>
#include <string>

// One row of the project's spot table with the plate it names.
class CZeekoSpotItem {
public:
    std::int32_t id = 0;
    bool enabled = false;
    double column3 = 0.0;
    double column4 = 0.0;
    std::wstring fileName;
    CSquarePlate<double> matrix;
    double column5 = 0.0;
    double column6 = 0.0;
    double column7 = 0.0;
    double column8 = 0.0;
    double divisor = 0.0;
};

// The tool path of a CNC program (nodes, rods and the value sets "Lift", "Feed", "A-angle",
// "B-angle", "Spin") with the change rules of the project that names it.
class CZeekoModel : public CModel {
public:
    explicit CZeekoModel(const std::wstring& name);

    CZeekoProcessItem lift{"<lift>", "</lift>"};
    CZeekoProcessItem feed{"<feed>", "</feed>"};
    CZeekoProcessItem aAngle{"<A_angle>", "</A_angle>"};
    CZeekoProcessItem spindle{"<spindle>", "</spindle>"};
    CZeekoChangeMode changeMode;
    // A deque: plates cannot be copied or moved, and rows are only ever appended.
    std::deque<CZeekoSpotItem> spots;
    CSquarePlate<double> glass;
    // The first node read from the program's trailer on (0: none). Those nodes belong to the
    // trailer's own lines, which the writer copies as they stand.
    unsigned firstTrailerNode = 0;
};
