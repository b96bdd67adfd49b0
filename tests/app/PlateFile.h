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

// A flat Tecplot plate of width x height from x = x0 in nx x ny quads with the value P = x / 100
// at its nodes, numbered row by row from 1.
inline std::string plateTecplot(unsigned nx, unsigned ny, double width, double height,
                                double x0 = 0.0) {
    std::string xs, ys, zs, ps, elements;
    for (unsigned j = 0; j <= ny; ++j)
        for (unsigned i = 0; i <= nx; ++i) {
            const double x = x0 + width * i / nx;
            xs += std::to_string(x) + " ";
            ys += std::to_string(height * j / ny) + " ";
            zs += "0 ";
            ps += std::to_string(x / 100.0) + " ";
        }
    char line[64];
    for (unsigned j = 0; j < ny; ++j)
        for (unsigned i = 0; i < nx; ++i) {
            const unsigned a = 1 + i + j * (nx + 1);
            std::snprintf(line, sizeof line, "%u %u %u %u\n", a, a + 1, a + nx + 2, a + nx + 1);
            elements += line;
        }
    const unsigned nodes = (nx + 1) * (ny + 1);
    return "TITLE = \"plate\"\nVARIABLES = X, Y, Z, \"P\"\nZONE T=\"plate\", N=" +
           std::to_string(nodes) + ", E=" + std::to_string(nx * ny) +
           ", ET=QUADRILATERAL, F=FEBLOCK\nDT=(SINGLE SINGLE SINGLE SINGLE)\n" + xs + "\n\n" + ys +
           "\n\n" + zs + "\n\n" + ps + "\n\n" + elements;
}
