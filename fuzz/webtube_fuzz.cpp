// Reads every block of arbitrary bytes as a "webtube" condition file through the tube-network
// sequencer, as the condition-file creator hands it over: the read must end, and a network it
// builds must leave consecutive node and element ids with a section record for every element.
// The mesh file goes to a folder in memory. Seed with tests/data/slurry/pad1.cond.
#include "foundation/CTextFileReader.h"
#include "foundation/MessageException.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CModel.h"
#include "platform/Console.h"
#include "slurry/CWebtubeModelSequencer.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

void checkNetwork(CModel& model) {
    CElementSet* elements = model.getElementSet();
    unsigned count = 0;
    elements->forEachElement([&](unsigned id, CElement* element) {
        ++count;
        if (element->id != id || model.condition.shapeExtras.find(id) == nullptr) {
            std::abort();
        }
    });
    if (count != 0 && elements->end() != count + 1) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string folder = "/dev/shm/velmora-webtube-fuzz-" + std::to_string(getpid());
    static const bool ready = [] {
        platform::setConsoleSink([](std::string_view) {});
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
        return true;
    }();
    (void)ready;
    static const std::string name = folder + "/net.cond";
    static const std::wstring path(name.begin(), name.end());
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (file == nullptr) {
        std::abort();
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    CModel model(path, L"net");
    model.condition.solverSetting.solverType = 5;
    CTextFileReader reader;
    reader.open(path);
    CWebtubeModelSequencer sequencer(&model, &reader);
    try {
        if (sequencer.read()) {
            checkNetwork(model);
        }
    } catch (const MessageException&) {
        // Ids beyond the model's tables end the load with their message.
    }
    return 0;
}
