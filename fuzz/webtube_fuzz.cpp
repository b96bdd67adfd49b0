// Reads every block of arbitrary bytes as a "webtube" condition file through the tube-network
// sequencer, as the condition-file creator hands it over: the read must end, and a network it
// builds must leave consecutive element ids, each element live once in the stores that the
// mesh writer walks and naming only nodes of the node set, and, when the file's own mesh
// blocks give only tubes with their sizes, a section record for every element.
// The mesh file goes to a folder in memory, which becomes the working folder: give the corpus
// folder as an absolute path. Seed with tests/data/slurry/pad1.cond.
#include "MemoryFile.h"
#include "conditions/CVariousModelSequencer.h"
#include "foundation/CPostMessage.h"
#include "foundation/CTextFileReader.h"
#include "foundation/MessageException.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CModel.h"
#include "slurry/CWebtubeModelSequencer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

template <class T> unsigned liveIn(CArray<T>* store) {
    unsigned n = 0;
    for (unsigned i = 0; store != nullptr && i < store->count(); ++i) {
        n += (store->at(i).flags & CElement::live) != 0 ? 1 : 0;
    }
    return n;
}

// The Nastran writer walks the stores: each element must be live there once.
unsigned liveElements(CElementSet& e) {
    return liveIn(e.pointStore()) + liveIn(e.pointsStore()) + liveIn(e.rodStore()) +
           liveIn(e.triaStore()) + liveIn(e.quadStore()) + liveIn(e.tetraStore()) +
           liveIn(e.hexaStore()) + liveIn(e.pentaStore()) + liveIn(e.pyramStore()) +
           liveIn(e.polygonStore());
}

class QuietSink : public CPostMessage {
public:
    void println(const std::wstring&) override {}
    void print(const std::wstring&) override {}
    void error(const std::wstring&) override {}
    void warning(const std::wstring&) override {}
};

// Whether the file's own mesh blocks, read as the tube network reads them, leave an element
// without a section record: a line, rod or surface element, or a tube stored before its
// sizes were refused. Only the elements the network makes are sure to have one.
bool givesElementsWithoutRecord(const std::wstring& path) {
    CModel model(path, L"mesh");
    CTextFileReader reader;
    reader.open(path);
    CVariousModelSequencer mesh(&model, &reader);
    mesh.readMeshBlocks();
    bool without = false;
    model.getElementSet()->forEachElement([&](unsigned id, CElement*) {
        without = without || model.condition.shapeExtras.find(id) == nullptr;
    });
    return without;
}

// The mesh file writes a GRID for every node of the set and a card for every element.
bool namesOnlyNodesOfTheSet(CElement& element, CNodeSet& nodes) {
    for (unsigned i = 0; i < element.nodeCount(); ++i) {
        if (nodes.find(element.nodes[i]) == nullptr) {
            return false;
        }
    }
    return true;
}

void checkNetwork(CModel& model, bool wholeLines) {
    CElementSet* elements = model.getElementSet();
    unsigned count = 0;
    elements->forEachElement([&](unsigned id, CElement* element) {
        ++count;
        if (element->id != id || (wholeLines && model.condition.shapeExtras.find(id) == nullptr) ||
            !namesOnlyNodesOfTheSet(*element, *model.getNodeSet())) {
            std::abort();
        }
    });
    // Renumbering starts at the set's first id, which is the file's lowest one.
    if ((count != 0 && elements->end() != elements->lowest() + count) ||
        liveElements(*elements) != count) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::wstring path = writeMemoryFile("net.cond", data, size);
    // The mesh file the network writes goes beside the input.
    static const bool inFolder = [&path] {
        std::filesystem::current_path(std::filesystem::path(path).parent_path());
        return true;
    }();
    (void)inFolder;

    CModel model(path, L"net");
    model.condition.solverSetting.solverType = 5;
    CTextFileReader reader;
    reader.open(path);
    CWebtubeModelSequencer sequencer(&model, &reader);
    QuietSink sink;
    CPostMessage* kept = messageSink;
    messageSink = &sink;
    try {
        if (sequencer.read()) {
            checkNetwork(model, !givesElementsWithoutRecord(path));
        }
    } catch (const MessageException&) {
        // Ids beyond the model's tables end the load with their message.
    }
    messageSink = kept;
    return 0;
}
