// Reads arbitrary bytes as a bout result file and as a pout file, the way their model
// creators read them from disk, and builds the whole model of each.
#include "formats/results/CBoutModelCreator.h"
#include "formats/results/CPoutModelCreator.h"
#include "model/tree/CModel.h"
#include "model/values/CValueSetCollection.h"
#include "platform/Console.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (platform::setConsoleSink([](std::string_view) {}), true);
    (void)quiet;
    {
        CBoutModelCreator bout(L"fuzz.bout");
        // A bout file always makes a model: records that cannot be read end the reading.
        if (bout.createFromMemory(data, size) == nullptr)
            std::abort();
    }
    CPoutModelCreator pout(L"fuzz.pout");
    const std::unique_ptr<CModel> model = pout.createFromMemory(data, size);
    // Every block read holds at least one double of the input.
    if (model != nullptr && model->getValueSetCollection()->count() * 96 > size)
        std::abort();
    return 0;
}
