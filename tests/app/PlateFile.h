#pragma once

#include <cstdio>
#include <string>

// Small-field Nastran text of a flat plate of nx x ny unit quads in z = 0, one property, node
// ids row by row from 1; elements from 1.
inline std::string plateNastran(unsigned nx, unsigned ny, double x0 = 0.0, double y0 = 0.0) {
    std::string text = "BEGIN BULK\n";
    char line[96];
    for (unsigned j = 0; j <= ny; ++j)
        for (unsigned i = 0; i <= nx; ++i) {
            std::snprintf(line, sizeof line, "GRID    %8u        %8.3f%8.3f%8.3f\n",
                          1 + i + j * (nx + 1), x0 + i, y0 + j, 0.0);
            text += line;
        }
    unsigned id = 1;
    for (unsigned j = 0; j < ny; ++j)
        for (unsigned i = 0; i < nx; ++i) {
            const unsigned a = 1 + i + j * (nx + 1);
            std::snprintf(line, sizeof line, "CQUAD4  %8u%8u%8u%8u%8u%8u\n", id++, 1U, a, a + 1,
                          a + nx + 2, a + nx + 1);
            text += line;
        }
    return text + "ENDDATA\n";
}
