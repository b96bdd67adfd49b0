// Reads arbitrary bytes as a condition file through its creator: every read must end, a bad
// file may end in a message or a MessageException only, and a model it makes must hold only
// elements stored under their own ids.
#include "MemoryFile.h"
#include "conditions/CCondModelCreator.h"
#include "foundation/MessageException.h"
#include "model/mesh/CElementSet.h"
#include "model/tree/CModel.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::wstring path = writeMemoryFile("input.cond", data, size);
    CCondModelCreator creator(path);
    std::unique_ptr<CModel> model;
    try {
        model = creator.createModel();
    } catch (const MessageException&) {
        return 0;
    }
    if (model == nullptr) {
        return 0;
    }
    model->getElementSet()->forEachElement([](unsigned id, CElement* element) {
        if (element->id != id) {
            std::abort();
        }
    });
    return 0;
}
