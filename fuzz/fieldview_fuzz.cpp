// Reads arbitrary bytes as a FieldView file, writes the model and reads that back: every node
// must lie at a finite place, and the written file must give the same numbers of nodes and
// faces.
#include "formats/mesh/CFieldViewFileWriter.h"
#include "formats/mesh/CFieldViewModelCreator.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CModel.h"
#include "platform/Console.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Builds one file name per fuzzing process under /dev/shm, so parallel processes don't share
// files. The name follows the pid directly, so callers pass a leading "-".
std::wstring scratchPath(const char* name) {
    const std::string path = "/dev/shm/velmora-fieldview-" + std::to_string(getpid()) + name;
    return std::wstring(path.begin(), path.end());
}

// The returned model owns what createModel gives back; null means the read failed.
std::unique_ptr<CModel> read(const std::wstring& path) {
    CFieldViewModelCreator creator(path);
    return std::unique_ptr<CModel>(creator.createModel());
}

// Counts the nodes and checks their places in one pass, aborting at the first node with a
// non-finite x, y or z.
unsigned present(CNodeSet* nodes) {
    unsigned n = 0;
    nodes->forEachNode([&n](unsigned, CNode* node) {
        if (!std::isfinite(node->x) || !std::isfinite(node->y) || !std::isfinite(node->z)) {
            std::abort();
        }
        ++n;
    });
    return n;
}

// Counts only elements whose code is 2, 3 or 4; the comparison adds 0 or 1 to n.
unsigned faces(CElementSet* elements) {
    unsigned n = 0;
    elements->forEachElement(
        [&n](unsigned, CElement* e) { n += e->code() >= 2 && e->code() <= 4; });
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (platform::setConsoleSink([](std::string_view) {}), true);
    (void)quiet;
    // Built once per process, so every input overwrites the same two files.
    static const std::wstring input = scratchPath("-in.fvw");
    static const std::wstring output = scratchPath("-out.fvw");
    const std::string inputPath(input.begin(), input.end());
    std::FILE* file = std::fopen(inputPath.c_str(), "wb");
    if (file == nullptr) {
        std::abort();
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    // A null model aborts, so the reader must return a model for any bytes, even an empty input.
    const std::unique_ptr<CModel> model = read(input);
    if (model == nullptr) {
        std::abort();
    }
    CFieldViewFileWriter writer;
    if (!writer.write(model.get(), output)) {
        std::abort();
    }
    const std::unique_ptr<CModel> back = read(output);
    // The read-back model must match the first in node and face counts, and the writer's own
    // counts must match them too.
    if (back == nullptr || present(back->getNodeSet()) != present(model->getNodeSet()) ||
        faces(back->getElementSet()) != faces(model->getElementSet()) ||
        writer.getNodeCount() != present(model->getNodeSet()) ||
        writer.getElementCount() != faces(model->getElementSet())) {
        std::abort();
    }
    return 0;
}
