// stl_gen_tool FACETS OUT: writes an ASCII STL of about FACETS facets, two per cell of a
// wavy square grid, in the layout of the program's STL writer (indented lines, "%13e"
// vertices), so every inner vertex is shared by six facets. Benchmark input only.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace {

struct Point {
    double x;
    double y;
    double z;
};

Point at(unsigned i, unsigned j) {
    const double x = i * 0.01;
    const double y = j * 0.01;
    return {x, y, 0.1 * std::sin(x) * std::cos(y)};
}

void facet(std::FILE* out, const Point& a, const Point& b, const Point& c) {
    std::fprintf(out, "facet normal  %13.10f %13.10f %13.10f\n    outer loop\n", 0.0, 0.0, 1.0);
    for (const Point* p : {&a, &b, &c}) {
        std::fprintf(out, "       vertex %13e %13e %13e\n", p->x, p->y, p->z);
    }
    std::fprintf(out, "    endloop\nendfacet\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: stl_gen_tool FACETS OUT\n");
        return 1;
    }
    const double wanted = std::strtod(argv[1], nullptr);
    const auto cells = static_cast<unsigned>(std::ceil(std::sqrt(wanted / 2.0)));
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    std::fprintf(out, "solid plate\n");
    for (unsigned i = 0; i < cells; ++i) {
        for (unsigned j = 0; j < cells; ++j) {
            facet(out, at(i, j), at(i + 1, j), at(i + 1, j + 1));
            facet(out, at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
    }
    std::fprintf(out, "endsolid\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
