// Reads every block of arbitrary bytes as an STL, an OBJ and a DXF file: each read must end
// (no loop at the end of input), and a model it makes must hold only elements stored under
// their own ids.
#include "formats/mesh/CDXFModelCreator.h"
#include "formats/mesh/CSTLascModelCreator.h"
#include "formats/mesh/CWavefrontObjModelCreator.h"
#include "model/CElementSet.h"
#include "model/CModel.h"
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
    const std::unique_ptr<CModel> model(creator.createModel());
    if (model == nullptr) {
        return;
    }
    CElementSet* elements = model->getElementSet();
    elements->forEachElement([](unsigned id, CElement* element) {
        if (element->id != id) {
            std::abort();
        }
    });
}

} // namespace

// The input goes to one file in memory, kept for the whole run and written over for each
// input: the readers then cost what they cost in the program, nothing more.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (platform::setConsoleSink([](std::string_view) {}), true);
    (void)quiet;
    static const std::string name = "/dev/shm/velmora-mesh-fuzz-" + std::to_string(getpid());
    static const std::wstring path(name.begin(), name.end());
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (file == nullptr) {
        std::abort();
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    readAs<CSTLascModelCreator>(path);
    readAs<CWavefrontObjModelCreator>(path);
    readAs<CDXFModelCreator>(path);
    return 0;
}
