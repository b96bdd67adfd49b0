// Reads arbitrary bytes as an EnSight Gold case file, whose every entry's first-step file name
// is made, then as a geometry file, then the same bytes as a variable per node and per element
// of the geometry read, and prints the interface flow report. Every element made must be
// stored under its own id.
#include "formats/results/CEnsightCaseFile.h"
#include "formats/results/CEnsightModelCreator.h"
#include "model/mesh/CElementSet.h"
#include "model/tree/CModel.h"
#include "model/values/CValueSet.h"
#include "platform/Console.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (platform::setConsoleSink([](std::string_view) {}), true);
    (void)quiet;
    CEnsightCaseFile caseFile;
    caseFile.parse(std::string(reinterpret_cast<const char*>(data), size));
    for (const CEnsightCaseFile::Entry& entry : caseFile.entries) {
        std::wstring file;
        std::wstring why;
        caseFile.firstStepFile(entry, file, why);
    }
    caseFile.governingTimeSet();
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
    creator.model->getElementSet()->forEachElement([](unsigned id, CElement* element) {
        if (element->id != id)
            std::abort();
    });
    return 0;
}
