// Reads every block of arbitrary bytes as an STL, an OBJ and a DXF file: each read must end
// (no loop at the end of input), and a model it makes must hold only elements stored under
// their own ids and nodes at finite positions.
#include "MemoryFile.h"
#include "formats/mesh/CDXFModelCreator.h"
#include "formats/mesh/CSTLascModelCreator.h"
#include "formats/mesh/CWavefrontObjModelCreator.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CModel.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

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
    model->getNodeSet()->forEachNode([](unsigned, CNode* node) {
        if (!std::isfinite(node->x) || !std::isfinite(node->y) || !std::isfinite(node->z)) {
            std::abort();
        }
    });
}

} // namespace

// The input goes to one file in memory, kept for the whole run and written over for each
// input: the readers then cost what they cost in the program, nothing more.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::wstring path = writeMemoryFile("mesh", data, size);
    readAs<CSTLascModelCreator>(path);
    readAs<CWavefrontObjModelCreator>(path);
    readAs<CDXFModelCreator>(path);
    return 0;
}
