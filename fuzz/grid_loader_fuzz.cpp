// Loads arbitrary bytes as a surface grid file. The first byte picks the extension, and so
// the road through the loader; the rest is the file. A loaded grid must have storage that
// matches its counts and must be far smaller than the file that described it.
#include "formats/results/CAutomationTool.h"
#include "platform/Console.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

const wchar_t* const extensions[] = {L"csv", L"dat", L"pout", L"txt"};

std::wstring scratchPath(const wchar_t* extension) {
    // /dev/shm keeps the file in memory; each fuzzing process writes its own.
    return L"/dev/shm/velmora-grid-fuzz-" + std::to_wstring(getpid()) + L"." + extension;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (platform::setConsoleSink([](std::string_view) {}), true);
    (void)quiet;
    if (size == 0)
        return 0;
    const std::wstring path = scratchPath(extensions[data[0] % 4]);
    const std::string utf8Path = platform::toUtf8(path);
    std::FILE* file = std::fopen(utf8Path.c_str(), "wb");
    if (file == nullptr)
        std::abort();
    std::fwrite(data + 1, 1, size - 1, file);
    std::fclose(file);

    static const CAutomationTool tool;
    CSquarePlate<double> plate;
    std::wstring name;
    // The keyword of the keyword layout is "KEY", so inputs can reach that layout too.
    if (tool.loadGrid(path, L"KEY", &plate, name)) {
        const std::uint64_t cells = std::uint64_t{plate.rows} * plate.cols;
        if (cells == 0 || plate.block == nullptr || plate.rowPointers == nullptr)
            std::abort();
        if (cells > (std::uint64_t{1} << 20) && cells > size)
            std::abort();
    }
    std::remove(utf8Path.c_str());
    return 0;
}
