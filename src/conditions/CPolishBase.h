#pragma once

#include "foundation/CTable.h"

struct CMizoPitch;
class CPolishPad;
class CStringList;

// Reads the groove sections of a condition file into groove groups of a pad. Each call gets
// the lines of one section, tags included, and adds at most one group:
//
//   <mizo_pitch>                       <mizo_segment>
//   position_x = 0                     width = 1.5
//   position_y = 0                     height = 0.8
//   pitch = 10                         name = seg / row = 1 / col = 6
//   degree = 0                         <data>
//   width = 1.5                        0, 0, 10, 0, true, false
//   number_of_mizo = 3                 </data>
//   mirror = 1                         </mizo_segment>
//   </mizo_pitch>
//
// Messages go to the console, not to the message pane.
class CPolishBase {
public:
    // True when every required key was there; the group is then laid out. Otherwise the
    // pad gets no group.
    bool readMizoPitch(CStringList& lines, CPolishPad& pad);
    bool readMizoSegment(CStringList& lines, CPolishPad& pad);
    // Grooves in the order 0, +1, -1, +2, -2, ... with mirror on, 0, 1, 2, ... without.
    void layoutMizoPitch(CPolishPad& pad, CMizoPitch& pitch);
    // One groove from start to end per table row; false when a row lacks one of the four
    // coordinates (the group then stays on the pad, with the rows before it).
    bool layoutMizoSegment(double width, double height, const CStringTable& table, CPolishPad& pad);
};
