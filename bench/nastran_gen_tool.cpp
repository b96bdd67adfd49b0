// nastran_gen_tool KIND ELEMENTS COMPONENTS OUT: writes a benchmark Nastran file (see
// NastranMeshWriter.h). Benchmark input only.
#include "NastranMeshWriter.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 5 || !nastran_bench::writeNastranMesh(
                         argv[4], argv[1], std::strtod(argv[2], nullptr),
                         static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)))) {
        std::fprintf(stderr, "usage: nastran_gen_tool quad|tetra|hexa ELEMENTS COMPONENTS OUT\n");
        return 1;
    }
    return 0;
}
