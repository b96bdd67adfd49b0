// Reads every block of arbitrary bytes as a Zygo XYZ map and as a surface-map project whose
// data entries may name the same bytes as "map.zyg" (zygo.dict has the project's words):
// each read must end, and a model it makes must hold only quadrilaterals over nodes it read,
// each listed by a map component.
#include "MemoryFile.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "surface/CZygModelCreator.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

void check(CModel& model) {
    CNodeSet& nodes = *model.getNodeSet();
    std::size_t quads = 0;
    model.getElementSet()->forEachElement([&](unsigned id, CElement* element) {
        if (element->id != id || element->code() != 4) {
            std::abort();
        }
        for (unsigned i = 0; i < 4; ++i) {
            if (nodes.find(element->nodes[i]) == nullptr) {
                std::abort();
            }
        }
        ++quads;
    });
    std::size_t listed = 0;
    for (CEntityNode* child : model.componentGroup->getChildren()) {
        listed += static_cast<CComponentEntity*>(child)->elementIds->size();
    }
    if (listed != quads) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const char* name : {"map.zyg", "project.zyp"}) {
        CZygModelCreator creator(writeMemoryFile(name, data, size));
        if (const std::unique_ptr<CModel> model = creator.createModel()) {
            check(*model);
        }
    }
    return 0;
}
