#pragma once

#include <cstdint>
#include <vector>

class CSectionReader;

// One row of the change-mode table: from which Y on it applies and what its change block
// does. Angles are in degrees.
class CZeekoChangeModeItem {
public:
    void clear();
    // Both pairs are (a, b), unless the row exchanges the angles: then the two exchanged
    // pairs of its angle parameters.
    void setStartAngles(double a, double b);
    // The A and B angles that the pair of angle parameters (a, b) turns into.
    static void exchangeAngles(double a, double b, double& exchangedAOut, double& exchangedBOut);

    double key = 0.0;
    bool reverseSpin = false;
    bool repeatAtEdges = false;
    bool exchangeAAngle = false;
    bool repeatAtEdges2 = false;
    double wait = 0.0;
    double angleParameters[4] = {0.0, 0.0, 0.0, 0.0};
    double exchangedA[2] = {0.0, 0.0};
    double exchangedB[2] = {0.0, 0.0};
};

// The project's change-mode table, taken row by row while the changed program is written:
//
//   <change_mode>
//   name = change_mode
//   row = 2
//   col = 8
//   <data>
//   100, on, off, true, 30, off, , 0.5     key, reverse spin, repeat, exchange A, angle,
//   </data>                                repeat, (unused), wait
//   </change_mode>
class CZeekoChangeMode {
public:
    // Finds the table anywhere in the project text; always true (no table, no rows).
    bool read(CSectionReader& reader);
    // Takes the row at the cursor when its key is above y, and only then moves on.
    bool next(double y, CZeekoChangeModeItem& out);
    void setStartAngles(double a, double b);

    std::vector<CZeekoChangeModeItem> rows;
    std::uint32_t cursor = 0;
};
