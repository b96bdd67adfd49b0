// velmora-load FILE: loads one file through the model factory and prints
//   nodes N elements M components C seconds S
// (nodes and elements of every set in the tree, the components in the model, wall time of
// the load). Exit status 1 with the error text when the load fails.
#include "factory/CModelFactory.h"
#include "foundation/MessageException.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CModel.h"
#include "model/visitors/CCollectComponentVisitor.h"
#include "platform/Console.h"
#include "platform/TextCodec.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Counts {
    unsigned long long nodes = 0;
    unsigned long long elements = 0;
};

template <class Table> unsigned long long registered(Table* table) {
    return table != nullptr ? table->entryCount() : 0;
}

void countSets(const CEntityNode* entity, Counts& counts) {
    if (entity == nullptr) {
        return;
    }
    counts.nodes += registered(entity->nodeSet.get());
    counts.elements += registered(entity->elementSet.get());
    if (const auto* group = dynamic_cast<const CEntityGroup*>(entity)) {
        for (const CEntityNode* child : group->getChildren()) {
            countSets(child, counts);
        }
    }
}

int fail(const std::wstring& text) {
    platform::writeConsole(platform::toUtf8(text) + "\n");
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        return fail(L"usage: velmora-load FILE");
    }
    const std::wstring path = platform::decodeNarrow(argv[1]);
    CModelFactory factory;
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<CModel> model;
    try {
        model = factory.create(path);
    } catch (const MessageException& e) {
        return fail(e.message);
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    if (model == nullptr) {
        return fail(L"No model was read from " + path);
    }
    Counts counts;
    countSets(model->root.get(), counts);
    std::vector<CComponentEntity*> components;
    CCollectComponentVisitor collect(&components);
    model->accept(collect);
    char line[160];
    std::snprintf(line, sizeof line, "nodes %llu elements %llu components %zu seconds %.3f\n",
                  counts.nodes, counts.elements, components.size(), seconds.count());
    platform::writeConsole(line);
    return 0;
}
