// Reads every block of arbitrary bytes as a pout file, the way the grid loader reads one.
#include "../tests/support/StubGrid.h"
#include "formats/results/CPoutFileReader.h"
#include "platform/Console.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (platform::setConsoleSink([](std::string_view) {}), true);
    (void)quiet;
    CPoutFileReader reader;
    reader.openMemory(data, size);
    CPoutHeader header;
    StubGrid grid;
    std::size_t consumed = 0;
    while (reader.readBlock(header, &grid)) {
        // A block that was read must be whole, of the size its header gives, and in the input.
        const std::size_t values = static_cast<std::size_t>(header.rows) * header.columns;
        consumed += 88 + 8 * values;
        if (grid.rows != static_cast<unsigned>(header.rows) ||
            grid.cols != static_cast<unsigned>(header.columns) || grid.cells.size() != values ||
            consumed > size)
            std::abort();
    }
    return 0;
}
