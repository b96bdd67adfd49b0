#pragma once

// Writes large small-field Nastran files for the benchmarks: about `elements` elements on a
// structured grid, kind "quad" (CQUAD4), "tetra" (CTETRA, six a cube) or "hexa" (CHEXA,
// continued at column 72), spread over `components` property ids with a $HMNAME COMP and a
// $HMCOLOR COMP line each.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace nastran_bench {

class Out {
public:
    explicit Out(const char* path) : file_(std::fopen(path, "wb")) {}
    ~Out() {
        if (file_ != nullptr) {
            std::fclose(file_);
        }
    }
    bool ok() const { return file_ != nullptr; }
    void line(const char* text) {
        std::fputs(text, file_);
        std::fputc('\n', file_);
    }

private:
    std::FILE* file_;
};

// Field k of a card starts at column 8k; numbers right-aligned in eight columns.
inline std::string card(const char* word, const std::vector<unsigned>& fields) {
    char buffer[16];
    std::string text = word;
    text.resize(8, ' ');
    for (unsigned value : fields) {
        std::snprintf(buffer, sizeof buffer, "%8u", value);
        text += buffer;
    }
    return text;
}

inline void writeGrid(Out& out, unsigned id, double x, double y, double z) {
    char text[80];
    std::snprintf(text, sizeof text, "GRID    %8u        %8.3f%8.3f%8.3f", id, x, y, z);
    out.line(text);
}

inline void writeComponents(Out& out, unsigned components) {
    char text[80];
    for (unsigned c = 1; c <= components; ++c) {
        std::snprintf(text, sizeof text, "$HMNAME COMP            %8u\"part%u\"", c, c);
        out.line(text);
        std::snprintf(text, sizeof text, "$HMCOLOR COMP           %8u%8u", c, c % 16);
        out.line(text);
    }
}

// GRIDs 1 to count on a plate a thousand nodes wide, the whole run given `times` times over;
// false when the output cannot be written.
inline bool writeNastranGrids(const char* path, unsigned count, unsigned times) {
    Out out(path);
    if (!out.ok()) {
        return false;
    }
    for (unsigned pass = 0; pass < times; ++pass) {
        for (unsigned id = 1; id <= count; ++id) {
            writeGrid(out, id, 0.1 * (id % 1000), 0.1 * (id / 1000), 0.0);
        }
    }
    return true;
}

// False for an unknown kind, no components, or an output that cannot be written.
inline bool writeNastranMesh(const char* path, const std::string& kind, double wanted,
                             unsigned components) {
    Out out(path);
    if (!out.ok() || components == 0 || wanted < 1 ||
        (kind != "quad" && kind != "tetra" && kind != "hexa")) {
        return false;
    }
    const bool flat = kind == "quad";
    const double perCell = kind == "tetra" ? 6.0 : 1.0;
    const unsigned n =
        static_cast<unsigned>(std::ceil(flat ? std::sqrt(wanted) : std::cbrt(wanted / perCell)));
    const unsigned layers = flat ? 1 : n + 1;
    const auto node = [n](unsigned i, unsigned j, unsigned k) {
        return 1 + i + (n + 1) * (j + (n + 1) * k);
    };
    out.line("BEGIN BULK");
    writeComponents(out, components);
    for (unsigned k = 0; k < layers; ++k) {
        for (unsigned j = 0; j <= n; ++j) {
            for (unsigned i = 0; i <= n; ++i) {
                writeGrid(out, node(i, j, k), 0.1 * i, 0.1 * j, 0.1 * k);
            }
        }
    }
    const unsigned long long cells = flat ? 1ULL * n * n : 1ULL * n * n * n;
    unsigned id = 1;
    for (unsigned long long cell = 0; cell < cells; ++cell) {
        const unsigned i = static_cast<unsigned>(cell % n);
        const unsigned j = static_cast<unsigned>(cell / n % n);
        const unsigned k = flat ? 0 : static_cast<unsigned>(cell / n / n);
        const unsigned pid = 1 + static_cast<unsigned>(cell * components / cells);
        const unsigned c[8] = {node(i, j, k),
                               node(i + 1, j, k),
                               node(i + 1, j + 1, k),
                               node(i, j + 1, k),
                               node(i, j, k + 1),
                               node(i + 1, j, k + 1),
                               node(i + 1, j + 1, k + 1),
                               node(i, j + 1, k + 1)};
        if (flat) {
            out.line(card("CQUAD4", {id++, pid, c[0], c[1], c[2], c[3]}).c_str());
        } else if (kind == "hexa") {
            out.line(
                (card("CHEXA", {id++, pid, c[0], c[1], c[2], c[3], c[4], c[5]}) + "+").c_str());
            out.line(card("+", {c[6], c[7]}).c_str());
        } else {
            static const unsigned tets[6][4] = {{0, 1, 2, 6}, {0, 2, 3, 6}, {0, 3, 7, 6},
                                                {0, 7, 4, 6}, {0, 4, 5, 6}, {0, 5, 1, 6}};
            for (const auto& t : tets) {
                out.line(card("CTETRA", {id++, pid, c[t[0]], c[t[1]], c[t[2]], c[t[3]]}).c_str());
            }
        }
    }
    out.line("ENDDATA");
    return true;
}

} // namespace nastran_bench
