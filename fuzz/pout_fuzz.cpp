// Reads every block of arbitrary bytes as a pout file, the way the grid loader reads one, and
// the whole file the way the pout model creator does.
#include "../tests/support/StubGrid.h"
#include "formats/results/CPoutFileReader.h"
#include "formats/results/CPoutModelCreator.h"
#include "model/tree/CModel.h"
#include "model/values/CValueSet.h"
#include "model/values/CValueSetCollection.h"
#include "platform/Console.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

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
    // Every block the creator keeps holds at least one value of the input, and nothing it
    // makes is larger than the input: a block cut short may be as large as the whole file.
    CPoutModelCreator creator(L"fuzz.pout");
    const std::unique_ptr<CModel> model = creator.createFromMemory(data, size);
    if (model == nullptr)
        return 0;
    const CValueSetCollection& sets = *model->getValueSetCollection();
    if (sets.count() * 96 > size)
        std::abort();
    for (unsigned i = 0; i < sets.count(); ++i) {
        if (std::uint64_t{sets.get(i)->getCount()} * 8 > size)
            std::abort();
    }
    return 0;
}
