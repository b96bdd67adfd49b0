// Reads arbitrary bytes as a Tecplot zone and as ASF pressure frames: each read must end, and
// a model it makes must hold only elements stored under their own ids.
#include "formats/results/CAsfModelCreator.h"
#include "formats/results/CTecplotModelCreator.h"
#include "foundation/MessageException.h"
#include "model/mesh/CElementSet.h"
#include "model/tree/CModel.h"
#include "platform/Console.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

template <class Creator> void readAs(const std::wstring& path) {
    Creator creator(path);
    std::unique_ptr<CModel> model;
    try {
        model = creator.createModel();
    } catch (const MessageException&) {
        return;
    }
    if (model == nullptr)
        return;
    model->getElementSet()->forEachElement([](unsigned id, CElement* element) {
        if (element->id != id)
            std::abort();
    });
}

} // namespace

// The input goes to one file in memory, written over for each input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (platform::setConsoleSink([](std::string_view) {}), true);
    (void)quiet;
    static const std::string name = "/dev/shm/velmora-result-fuzz-" + std::to_string(getpid());
    static const std::wstring path(name.begin(), name.end());
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (file == nullptr)
        std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    readAs<CTecplotModelCreator>(path);
    readAs<CAsfModelCreator>(path);
    return 0;
}
