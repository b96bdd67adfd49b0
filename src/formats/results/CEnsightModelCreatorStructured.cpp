#include "formats/results/CEnsightModelCreator.h"
#include "formats/results/CEnsightPartData.h"
#include "formats/results/CEnsightRecords.h"

#include "foundation/CPostMessage.h"
#include "model/containers/DenseTableLimit.h"

#include <algorithm>
#include <array>

using ensight::keyOf;
using ensight::startsWith;
using ensight::word;

// A structured part as its "block" record and dimensions give it:
//
//   block [curvilinear|rectilinear|uniform] [iblanked] [with_ghost] [range]
//   i j k                      [imin imax jmin jmax kmin kmax with range: the nodes read]
//   curvilinear: x, y, z of every node, i fastest; rectilinear: i x, j y, k z; uniform: the
//   origin x y z and the steps dx dy dz
//   [iblank of every node]     0 blanks the node and every cell that has it
//   [ghost_flags / cells, node_ids / nodes, element_ids / cells]   read over
struct CEnsightModelCreator::Structured {
    enum class Layout { curvilinear, rectilinear, uniform } layout = Layout::curvilinear;
    bool iblanked = false;
    bool range = false;
    std::array<std::uint32_t, 3> dims{};
    std::uint64_t nodes = 0;
    std::uint64_t cells = 0;
    std::vector<std::uint32_t> iblank;

    explicit Structured(const std::string& kind) {
        const auto has = [&kind](const char* key) { return kind.find(key) != std::string::npos; };
        layout = has("rectilinear") ? Layout::rectilinear
                 : has("uniform")   ? Layout::uniform
                                    : Layout::curvilinear;
        iblanked = has("iblanked");
        range = has("range");
    }

    // The words of coordinates that follow the dimensions.
    std::uint64_t coordinateWords() const {
        switch (layout) {
        case Layout::rectilinear:
            return std::uint64_t{dims[0]} + dims[1] + dims[2];
        case Layout::uniform:
            return 6;
        case Layout::curvilinear:
            break;
        }
        return 3 * nodes;
    }
};

namespace {

// Grids whose nodes the file does not list one by one (uniform, rectilinear) are made up to
// this many nodes, or as many as the file has bytes: a short file cannot make a huge grid.
constexpr std::uint64_t madeNodeLimit = 1u << 20;

using Layout = CEnsightModelCreator::Structured::Layout;

// The product of the three counts; any product past the id table's limit is taken as just
// past it, so that no product overflows.
std::uint64_t productOf(const std::array<std::uint32_t, 3>& counts) {
    if (std::find(counts.begin(), counts.end(), 0u) != counts.end())
        return 0;
    std::uint64_t product = 1;
    for (const std::uint32_t count : counts) {
        product *= count;
        if (product > idTableLimit)
            return std::uint64_t{idTableLimit} + 1;
    }
    return product;
}

// A dimension of one node adds no cells along it.
std::uint64_t cellsOf(const std::array<std::uint32_t, 3>& dims) {
    if (productOf(dims) == 0)
        return 0;
    std::array<std::uint32_t, 3> cells{};
    for (unsigned axis = 0; axis < 3; ++axis)
        cells[axis] = dims[axis] > 1 ? dims[axis] - 1 : 1;
    return productOf(cells);
}

// The coordinates of every node of a rectilinear or uniform grid, i fastest.
void makeCoordinates(const std::vector<float>& given, const CEnsightModelCreator::Structured& grid,
                     std::vector<float>& out) {
    const std::size_t n = grid.nodes;
    if (n == 0)
        return;
    out.resize(3 * n);
    const auto [ni, nj, nk] = grid.dims;
    std::size_t index = 0;
    for (std::uint32_t k = 0; k < nk; ++k) {
        for (std::uint32_t j = 0; j < nj; ++j) {
            for (std::uint32_t i = 0; i < ni; ++i, ++index) {
                const bool uniform = grid.layout == Layout::uniform;
                out[index] = uniform ? given[0] + i * given[3] : given[i];
                out[n + index] = uniform ? given[1] + j * given[4] : given[ni + j];
                out[2 * n + index] = uniform ? given[2] + k * given[5] : given[ni + nj + k];
            }
        }
    }
}

// The cells over the nodes: hexahedra, quadrilaterals, rods or one point by the number of
// dimensions with more than one node; a cell with a blanked node is not made.
void makeCells(const CEnsightModelCreator::Structured& grid,
               CEnsightModelCreator::PartData::Block& block) {
    const auto [ni, nj, nk] = grid.dims;
    const std::uint64_t strides[3] = {1, ni, std::uint64_t{ni} * nj};
    std::vector<std::uint64_t> corners = {0};
    for (unsigned axis = 0; axis < 3; ++axis) {
        if (grid.dims[axis] < 2)
            continue;
        // Each new axis doubles the corners: the far face in the reverse order of the near one
        // for quads, in the same order for the top of a hexahedron.
        const std::size_t size = corners.size();
        for (std::size_t c = 0; c < size; ++c) {
            const std::size_t from = size == 2 ? size - 1 - c : c;
            corners.push_back(corners[from] + strides[axis]);
        }
    }
    const unsigned k = static_cast<unsigned>(corners.size());
    block.count = static_cast<std::uint32_t>(grid.cells);
    if (grid.cells == 0)
        return;
    block.prototype = k == 8   ? std::unique_ptr<CElement>(std::make_unique<CHexa>())
                      : k == 4 ? std::unique_ptr<CElement>(std::make_unique<CQuad>())
                      : k == 2 ? std::unique_ptr<CElement>(std::make_unique<CRod>())
                               : std::unique_ptr<CElement>(std::make_unique<CPoint>());
    if (grid.iblanked)
        block.kept.assign(grid.cells, 0);
    block.nodes.reserve(grid.cells * k);
    std::size_t cell = 0;
    for (std::uint32_t z = 0; z < std::max(nk, 2u) - 1; ++z) {
        for (std::uint32_t y = 0; y < std::max(nj, 2u) - 1; ++y) {
            for (std::uint32_t x = 0; x < std::max(ni, 2u) - 1; ++x, ++cell) {
                const std::uint64_t base = x + y * strides[1] + z * strides[2];
                bool visible = true;
                for (const std::uint64_t corner : corners)
                    visible = visible && (!grid.iblanked || grid.iblank[base + corner] != 0);
                if (!visible)
                    continue;
                for (const std::uint64_t corner : corners)
                    block.nodes.push_back(static_cast<std::uint32_t>(base + corner + 1));
                if (grid.iblanked) {
                    block.kept[cell] = 1;
                    ++block.keptCount;
                }
            }
        }
    }
}

} // namespace

std::uint64_t CEnsightModelCreator::structuredWordsPerI(const std::string& kind) {
    const Structured grid(kind);
    return grid.layout == Layout::curvilinear ? 3 : grid.layout == Layout::rectilinear ? 1 : 0;
}

// record holds the record after the part on return.
CEnsightModelCreator::PartRead CEnsightModelCreator::readStructured(CBinaryFileReader& reader,
                                                                    PartData& part,
                                                                    std::string& record,
                                                                    const std::wstring& path) {
    Structured grid(part.structuredKind);
    grid.dims[0] = part.firstDimension;
    if (!reader.readUInt32(grid.dims[1]) || !reader.readUInt32(grid.dims[2]))
        return PartRead::truncated;
    if (grid.range) {
        std::uint32_t bounds[6];
        if (!reader.readUInt32s(bounds, 6))
            return PartRead::truncated;
        for (unsigned axis = 0; axis < 3; ++axis) {
            const std::uint32_t low = bounds[2 * axis];
            const std::uint32_t high = bounds[2 * axis + 1];
            if (low < 1 || low > high || high > grid.dims[axis]) {
                messageSink->println(L"Error : the file \"" + path + L"\" gives part " +
                                     std::to_wstring(part.number) +
                                     L" a range outside its block; the rest is not read.");
                part.readOver = true;
                return PartRead::stop;
            }
            grid.dims[axis] = high - low + 1;
        }
    }
    grid.nodes = productOf(grid.dims);
    grid.cells = cellsOf(grid.dims);
    const PartRead read = readGrid(reader, grid, part, path);
    if (read != PartRead::next)
        return read;
    // Ghost flags and id lists follow as records of their own; what follows them is the next
    // part, or the end of the step or file.
    while (ensight::readRecord(reader, record)) {
        const std::string key = keyOf(record);
        const std::uint64_t words =
            startsWith(key, "node_ids")                                        ? grid.nodes
            : startsWith(key, "ghost_flags") || startsWith(key, "element_ids") ? grid.cells
                                                                               : 0;
        if (words == 0)
            break;
        if (!reader.holds(words, word) || !reader.skip(words * word))
            return PartRead::truncated;
    }
    return PartRead::next;
}

// The nodes, their blanking and the cells; a grid larger than this reader makes is read over
// with a message.
CEnsightModelCreator::PartRead CEnsightModelCreator::readGrid(CBinaryFileReader& reader,
                                                              Structured& grid, PartData& part,
                                                              const std::wstring& path) {
    const std::uint64_t words = grid.coordinateWords() + (grid.iblanked ? grid.nodes : 0);
    if (!reader.holds(words, word))
        return PartRead::truncated;
    part.nodeCount = static_cast<std::uint32_t>(grid.nodes);
    PartData::Block block;
    block.word = "block";
    if (grid.nodes > idTableLimit || (grid.layout != Layout::curvilinear &&
                                      grid.nodes > std::max(madeNodeLimit, reader.remaining()))) {
        messageSink->println(L"Warnning : part " + std::to_wstring(part.number) + L" of \"" + path +
                             L"\" is a grid of " + std::to_wstring(grid.dims[0]) + L" x " +
                             std::to_wstring(grid.dims[1]) + L" x " +
                             std::to_wstring(grid.dims[2]) +
                             L" nodes, more than are made from a file of its size; it is read "
                             L"over.");
        part.readOver = true;
        block.drawn = false;
        block.count = static_cast<std::uint32_t>(grid.cells);
        part.blocks.push_back(std::move(block));
        return reader.skip(words * word) ? PartRead::next : PartRead::truncated;
    }
    std::vector<float> given(static_cast<std::size_t>(grid.coordinateWords()));
    reader.readFloat32s(given.data(), given.size());
    if (grid.layout == Layout::curvilinear)
        part.coordinates = std::move(given);
    else
        makeCoordinates(given, grid, part.coordinates);
    if (grid.iblanked) {
        grid.iblank.resize(static_cast<std::size_t>(grid.nodes));
        reader.readUInt32s(grid.iblank.data(), grid.iblank.size());
    }
    makeCells(grid, block);
    part.blocks.push_back(std::move(block));
    return PartRead::next;
}
