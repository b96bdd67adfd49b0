// tecplot_gen_tool NODES OUT: writes a Tecplot finite-element zone in block packing of about
// NODES nodes on a wavy square grid of quadrilaterals, with X, Y, Z and two variables, five
// numbers a line in "%.6e" as solvers write them. Benchmark input only.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

void block(std::FILE* out, unsigned side, const std::function<double(unsigned, unsigned)>& f) {
    unsigned k = 0;
    for (unsigned j = 0; j < side; ++j) {
        for (unsigned i = 0; i < side; ++i) {
            std::fprintf(out, ++k % 5 == 0 ? "%.6e\n" : "%.6e ", f(i, j));
        }
    }
    // One blank line ends the block: a second one would end the next coordinate block at once.
    std::fprintf(out, k % 5 == 0 ? "\n" : "\n\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tecplot_gen_tool NODES OUT\n");
        return 1;
    }
    const auto side = static_cast<unsigned>(std::ceil(std::sqrt(std::strtod(argv[1], nullptr))));
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr || side < 2) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    const unsigned cells = (side - 1) * (side - 1);
    std::fprintf(out, "TITLE = \"bench\"\nVARIABLES = X, Y, Z, P, T\n");
    std::fprintf(out, "ZONE N=%u, E=%u, F=FEBLOCK, ET=QUADRILATERAL\n", side * side, cells);
    std::fprintf(out, "DT=(SINGLE SINGLE SINGLE SINGLE SINGLE)\n");
    block(out, side, [](unsigned i, unsigned) { return i * 0.01; });
    block(out, side, [](unsigned, unsigned j) { return j * 0.01; });
    block(out, side,
          [](unsigned i, unsigned j) { return 0.1 * std::sin(i * 0.01) * std::cos(j * 0.01); });
    block(out, side, [](unsigned i, unsigned j) { return 1e5 + i * 3.25 - j * 0.5; });
    block(out, side, [](unsigned i, unsigned j) { return 293.15 + std::sin(i * 0.1 + j * 0.2); });
    for (unsigned j = 0; j + 1 < side; ++j) {
        for (unsigned i = 0; i + 1 < side; ++i) {
            const unsigned b = 1 + j * side + i;
            std::fprintf(out, "%u %u %u %u\n", b, b + 1, b + side + 1, b + side);
        }
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
