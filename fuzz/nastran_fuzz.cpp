// Reads arbitrary bytes as a Nastran bulk-data file into a group, the way an append does.
// The group and its sets live across runs and are emptied every few hundred runs: a fresh
// element set builds eleven empty block stores, which would otherwise take most of each run.
#include "formats/mesh/CNastranModelCreator.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "platform/Console.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (platform::setConsoleSink([](std::string_view) {}), true);
    (void)quiet;
    static const std::string path =
        "/dev/shm/velmora-nastran-fuzz-" + std::to_string(getpid()) + ".nas";
    static const std::wstring widePath(path.begin(), path.end());
    static CNastranModelCreator creator(widePath);
    static CBranchGroup group(L"fuzz");
    static unsigned runs = 0;
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    } else {
        return 0;
    }
    if (!creator.read(widePath, &group, &group)) {
        std::abort();
    }
    group.clear();
    if (++runs % 256 == 0) {
        group.nodeSet->clear();
        group.elementSet->clear();
    }
    return 0;
}
