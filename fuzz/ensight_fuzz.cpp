// Reads arbitrary bytes as an EnSight Gold geometry file, then the same bytes as a variable
// per node and per element of the geometry read, and prints the interface flow report.
#include "formats/results/CEnsightModelCreator.h"
#include "model/tree/CModel.h"
#include "model/values/CValueSet.h"
#include "platform/Console.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (platform::setConsoleSink([](std::string_view) {}), true);
    (void)quiet;
    CEnsightModelCreator creator(L"fuzz.case");
    creator.model = std::make_unique<CModel>(L"fuzz");
    CBinaryFileReader geometry;
    geometry.openMemory(data, size);
    creator.readGeometry(geometry, L"fuzz.geo");
    for (const int location : {CValueSet::perNode, CValueSet::perElement}) {
        CBinaryFileReader variable;
        variable.openMemory(data, size);
        creator.readVariable(location,
                             location == CValueSet::perNode ? L"Phase" : L"InterfaceVolumeFlow",
                             variable, L"fuzz.var");
    }
    creator.reportInterfaceFlow(0.1, L"InterfaceVolumeFlow");
    return 0;
}
