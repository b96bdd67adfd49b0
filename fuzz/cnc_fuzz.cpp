// Reads every block of arbitrary bytes as a CNC program and as a change-rule project that
// names it: each read must end, a tool path must be one polyline of rods over its nodes, and
// a project's changed program is written only beside the project.
#include "cnc/CZeekoModelCreator.h"
#include "foundation/CPostMessage.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CModel.h"
#include "platform/Console.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

class Silent : public CPostMessage {
public:
    void println(const std::wstring&) override {}
    void print(const std::wstring&) override {}
    void error(const std::wstring&) override {}
    void warning(const std::wstring&) override {}
};

void checkToolPath(const CModel& model) {
    // Nodes are numbered from 1, so n nodes end at n + 1 and their n - 1 rods at n.
    const unsigned nodeEnd = model.getNodeSet()->end();
    CElementSet* rods = model.getElementSet();
    if (rods->end() != (nodeEnd > 2 ? nodeEnd - 1 : 0)) {
        std::abort();
    }
    rods->forEachElement([](unsigned id, CElement* rod) {
        if (rod->id != id || rod->nodes[0] != id || rod->nodes[1] != id + 1) {
            std::abort();
        }
    });
}

std::wstring wide(const std::filesystem::path& path) {
    const std::string text = path.string();
    return std::wstring(text.begin(), text.end());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Silent silent;
    static const bool quiet =
        (platform::setConsoleSink([](std::string_view) {}), messageSink = &silent, true);
    (void)quiet;
    static const std::filesystem::path folder =
        "/dev/shm/velmora-cnc-fuzz-" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    for (const char* name : {"prog.cnc", "job.zek"}) {
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::filesystem::remove(folder / "job_rev");
    for (const char* name : {"prog.cnc", "job.zek"}) {
        CZeekoModelCreator creator(wide(folder / name));
        const std::unique_ptr<CModel> model = creator.createModel();
        if (model != nullptr) {
            checkToolPath(*model);
        }
    }
    return 0;
}
