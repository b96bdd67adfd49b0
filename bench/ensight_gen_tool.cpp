// ensight_gen_tool NODES OUT.case: writes an EnSight Gold case of about NODES nodes in C binary
// (big-endian, as EnSight writes it): a wavy square grid of quadrilaterals split into two
// parts, with one scalar per node and one per element in files beside the case. Benchmark
// input only.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Owns one output file; copying is deleted so that the file is closed by only one owner.
class Output {
public:
    explicit Output(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {}
    ~Output() {
        if (file_ != nullptr)
            std::fclose(file_);
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    bool ok() const { return file_ != nullptr; }
    // EnSight binary strings are fixed 80-byte records, so the text is cut or padded with NUL
    // bytes to exactly 80.
    void text(std::string value) {
        value.resize(80, '\0');
        raw(value);
    }
    void raw(const std::string& bytes) { std::fwrite(bytes.data(), 1, bytes.size(), file_); }
    // The most significant byte comes first: 0x01020304 is written as 01 02 03 04.
    void word(std::uint32_t value) {
        const unsigned char bytes[4] = {
            static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
            static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
        std::fwrite(bytes, 1, 4, file_);
    }
    // The float's bit pattern is copied with memcpy and then written big-endian like any word.
    void real(float value) {
        std::uint32_t bits = 0;
        static_assert(sizeof(bits) == sizeof(value));
        std::memcpy(&bits, &value, sizeof(bits));
        word(bits);
    }
    // Reports whether fclose succeeded, which includes the final flush. The pointer is set to null
    // so the destructor does not close the file a second time; the file must still be open when
    // this is called.
    bool close() {
        const bool closed = std::fclose(file_) == 0;
        file_ = nullptr;
        return closed;
    }

private:
    std::FILE* file_;
};

// Part p holds the rows of nodes [first, last) of the grid and the cells between them.
struct Part {
    // The row range includes first and excludes last.
    unsigned first;
    unsigned last;
};

void writeGeometry(Output& out, unsigned side, const std::vector<Part>& parts) {
    // With node and element ids off, no id lists are written, and element corners refer to the
    // part's own nodes, numbered from 1.
    out.text("C Binary");
    out.text("bench");
    out.text("wavy plate");
    out.text("node id off");
    out.text("element id off");
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const unsigned rows = parts[p].last - parts[p].first;
        out.text("part");
        out.word(static_cast<std::uint32_t>(p + 1));
        out.text("plate " + std::to_string(p + 1));
        out.text("coordinates");
        out.word(rows * side);
        // The axis loop is outermost, so a part's x values come first, then all its y values, then
        // all its z values.
        for (unsigned axis = 0; axis < 3; ++axis) {
            for (unsigned j = parts[p].first; j < parts[p].last; ++j) {
                for (unsigned i = 0; i < side; ++i) {
                    const float x = i * 0.01f;
                    const float y = j * 0.01f;
                    out.real(axis == 0 ? x : axis == 1 ? y : 0.1f * std::sin(x) * std::cos(y));
                }
            }
        }
        out.text("quad4");
        // A part with r rows has (r - 1) * (side - 1) quads. Their corners are b, b + 1, b + side
        // + 1 and b + side, where b is the part-local node number.
        out.word((rows - 1) * (side - 1));
        for (unsigned j = 0; j + 1 < rows; ++j) {
            for (unsigned i = 0; i + 1 < side; ++i) {
                const unsigned b = 1 + j * side + i;
                out.word(b);
                out.word(b + 1);
                out.word(b + side + 1);
                out.word(b + side);
            }
        }
    }
}

void writeVariable(Output& out, unsigned side, const std::vector<Part>& parts, bool perNode) {
    // A description record comes first, then each part's values in the same node or element order
    // as the geometry file.
    out.text(perNode ? "pressure" : "flow");
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const unsigned rows = parts[p].last - parts[p].first;
        out.text("part");
        out.word(static_cast<std::uint32_t>(p + 1));
        out.text(perNode ? "coordinates" : "quad4");
        const unsigned count = perNode ? rows * side : (rows - 1) * (side - 1);
        for (unsigned k = 0; k < count; ++k)
            out.real(1e5f + static_cast<float>(k % 1000) * 3.25f);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ensight_gen_tool NODES OUT.case\n");
        return 1;
    }
    // side = ceil(sqrt(NODES)), so 1,000,000 gives 1000 and 10 gives 4. Text that is not a number
    // gives 0 and is turned away by the side < 4 check.
    const auto side = static_cast<unsigned>(std::ceil(std::sqrt(std::strtod(argv[1], nullptr))));
    const std::string casePath = argv[2];
    // base drops everything from the last '.', and name drops everything up to the last '/'. When
    // there is no '/', rfind returns npos, npos + 1 wraps to 0, and name is all of base.
    const std::string base = casePath.substr(0, casePath.rfind('.'));
    const std::string name = base.substr(base.rfind('/') + 1);
    if (side < 4) {
        std::fprintf(stderr, "too few nodes\n");
        return 1;
    }
    // Both parts hold row side / 2, so its nodes appear twice. With side 1000, the parts have 501
    // and 500 rows, which makes 1,001,000 nodes in all.
    const std::vector<Part> parts = {{0, side / 2 + 1}, {side / 2, side}};
    Output geometry(base + ".geo");
    Output nodes(base + ".pres");
    Output cells(base + ".flow");
    Output text(casePath);
    if (!geometry.ok() || !nodes.ok() || !cells.ok() || !text.ok()) {
        std::fprintf(stderr, "cannot write beside %s\n", argv[2]);
        return 1;
    }
    writeGeometry(geometry, side, parts);
    writeVariable(nodes, side, parts, true);
    writeVariable(cells, side, parts, false);
    const std::string caseText = "FORMAT\ntype: ensight gold\n\nGEOMETRY\nmodel: " + name +
                                 ".geo\n\nVARIABLE\nscalar per node: pressure " + name +
                                 ".pres\nscalar per element: flow " + name + ".flow\n";
    text.raw(caseText);
    // Because && short-circuits, a failed close skips the later ones; those files are then closed
    // by their destructors.
    return geometry.close() && nodes.close() && cells.close() && text.close() ? 0 : 1;
}
