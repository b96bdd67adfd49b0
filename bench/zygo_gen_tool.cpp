// zygo_gen_tool COLUMNS ROWS OUT: writes a Zygo XYZ map of COLUMNS x ROWS pixels of 0.1 mm,
// in the layout of the program's writer, with a wavy surface on the inscribed disc and
// "No Data" outside it, as an interferometer gives. Benchmark input only.
#include <cmath>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: zygo_gen_tool COLUMNS ROWS OUT\n");
        return 1;
    }
    const long columns = std::strtol(argv[1], nullptr, 10);
    const long rows = std::strtol(argv[2], nullptr, 10);
    std::FILE* out = std::fopen(argv[3], "wb");
    if (out == nullptr || columns <= 0 || rows <= 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 1;
    }
    std::fprintf(out,
                 "Zygo XYZ Data File - Format 1\n1 8 1 3 \"Wed Jul 20 14:38:13 2005     \"\n"
                 "305 40 655 899 1 255\n%ld %ld %ld %ld\n\"\"\n\"\"\n\"\"\n"
                 "0 0.5 6.328e-007 0 1 0 0.0001000 1228391286\n"
                 "1000 1000 4 0 651447 0 \"Lg Aperture\"\n0 0 1 801 3 0 0.1 71.1409 17 50\n"
                 "1 128 20 1 0 0 0 0 0\n0 \"\"\n1.457 0.056\n#\n",
                 0L, 0L, columns, rows);
    const double cx = (columns - 1) / 2.0;
    const double cy = (rows - 1) / 2.0;
    const double radius = (columns < rows ? columns : rows) / 2.0;
    for (long j = 0; j < rows; ++j) {
        for (long i = 0; i < columns; ++i) {
            if (std::hypot(i - cx, j - cy) > radius) {
                std::fprintf(out, "%ld %ld No Data\n", i, j);
            } else {
                std::fprintf(out, "%ld %ld %13.13f\n", i, j,
                             1e-4 * std::sin(i * 0.01) * std::cos(j * 0.013));
            }
        }
    }
    std::fprintf(out, "#\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
