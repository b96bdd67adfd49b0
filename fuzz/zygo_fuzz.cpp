// Reads every block of arbitrary bytes as a Zygo XYZ map and as a surface-map project whose
// data entries may name the same bytes as "map.zyg" (zygo.dict has the project's words):
// each read must end, and a model it makes must hold only quadrilaterals over nodes it read,
// each listed by a map component. A project's model must come of finite parameters only, and
// smoothing its seams must leave the pixels with heights as many as they were.
#include "MemoryFile.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/octree/COctTreeBuildVisitor.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/values/CFloatValueSet.h"
#include "surface/CZygModelCreator.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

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

unsigned measuredPixels(CModel& model, const CFloatValueSet& heights) {
    unsigned count = 0;
    model.getNodeSet()->forEachNode([&](unsigned id, CNode*) {
        double value = 0.0;
        count += heights.getValue(id, value) && !std::isnan(value) ? 1 : 0;
    });
    return count;
}

void checkProject(CZygModelCreator& creator, CModel& model) {
    for (double kept : {creator.leftOffset, creator.rightOffset, creator.smoothingWidth,
                        creator.smoothingSigma}) {
        if (!std::isfinite(kept)) {
            std::abort();
        }
    }
    auto* heights = dynamic_cast<CFloatValueSet*>(model.findValueSet(L"z"));
    // A few thousand slices at most keep each input quick.
    if (heights == nullptr || !(creator.sizeY / creator.resolution < 4096.0)) {
        return;
    }
    const unsigned before = measuredPixels(model, *heights);
    COctTreeBuildVisitor().buildNodeOctTree(model.getNodeSet());
    creator.smoothSeams(model);
    if (measuredPixels(model, *heights) != before) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const char* name : {"map.zyg", "project.zyp"}) {
        CZygModelCreator creator(writeMemoryFile(name, data, size));
        if (const std::unique_ptr<CModel> model = creator.createModel()) {
            check(*model);
            if (std::string_view(name) == "project.zyp") {
                checkProject(creator, *model);
            }
        }
    }
    return 0;
}
