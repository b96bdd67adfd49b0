// Reads arbitrary bytes as a condition file through its creator: every read must end, a bad
// file may end in a message or a MessageException only, and a model it makes must hold only
// elements stored under their own ids.
#include "conditions/CCondModelCreator.h"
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

// Messages go to the console sink, which is silenced. The input goes to one file in memory,
// written over for each input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (platform::setConsoleSink([](std::string_view) {}), true);
    (void)quiet;
    static const std::string name = "/dev/shm/velmora-cond-fuzz-" + std::to_string(getpid());
    static const std::wstring path(name.begin(), name.end());
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (file == nullptr) {
        std::abort();
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    CCondModelCreator creator(path);
    std::unique_ptr<CModel> model;
    try {
        model = creator.createModel();
    } catch (const MessageException&) {
        return 0;
    }
    if (model == nullptr) {
        return 0;
    }
    model->getElementSet()->forEachElement([](unsigned id, CElement* element) {
        if (element->id != id) {
            std::abort();
        }
    });
    return 0;
}
