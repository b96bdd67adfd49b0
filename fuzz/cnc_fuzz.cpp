// Reads every block of arbitrary bytes as a CNC program and as a change-rule project that
// names it: each read must end, a tool path must be one polyline of rods over finite places,
// and a project's changed program is written only beside the project, only for a tool path
// that came back with at least one node.
#include "MemoryFile.h"
#include "cnc/CZeekoModelCreator.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CModel.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

void checkToolPath(const CModel& model) {
    model.getNodeSet()->forEachNode([](unsigned, CNode* node) {
        if (!std::isfinite(node->x) || !std::isfinite(node->y)) {
            std::abort();
        }
    });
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::wstring paths[] = {writeMemoryFile("prog.cnc", data, size),
                                  writeMemoryFile("job.zek", data, size)};
    const std::filesystem::path output = std::filesystem::path(paths[1]).parent_path() / "job_rev";
    std::filesystem::remove(output);
    for (const std::wstring& path : paths) {
        CZeekoModelCreator creator(path);
        const std::unique_ptr<CModel> model = creator.createModel();
        if (model != nullptr) {
            checkToolPath(*model);
        }
        if (path == paths[1] && std::filesystem::exists(output) &&
            (model == nullptr || model->getNodeSet()->isEmpty())) {
            std::abort();
        }
    }
    return 0;
}
