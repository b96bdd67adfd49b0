// A change-rule project ("zek"): tagged parameter text whose sections may stand in any order.
//
//   <common>
//   process_file = prog.cnc        the CNC program, beside the project
//   magnification_z = 1.0          factor on the tool path's z in the view
//   </common>
//   <lift> ... </lift>             rule sections, also <feed>, <A_angle>, <spindle>
//   <change_mode> ... </change_mode>
//   <spot> name = spot ... </spot> removal spots: a table of plate files
//   <glass>
//   width = 100                    the glass plate: width, height and the divisions of each
//   height = 50
//   division_width = 4
//   division_height = 2
//   </glass>
#include "cnc/CZeekoModel.h"
#include "cnc/CZeekoModelCreator.h"
#include "cnc/TableCells.h"
#include "foundation/CPostMessage.h"
#include "foundation/CSectionReader.h"
#include "foundation/CStaticMethod.h"
#include "foundation/CTable.h"
#include "foundation/CTableReader.h"
#include "platform/Console.h"

#include <algorithm>
#include <cstdint>

namespace {

// A plate far beyond any glass the machine polishes would only exhaust the memory.
constexpr std::uint64_t maxGlassCells = 1u << 24;

// Names in project files may use either separator; the path helpers join with '/'.
std::wstring namedPath(const std::string& text) {
    std::wstring path = CStaticMethod::multiByteToWide(text.c_str());
    std::replace(path.begin(), path.end(), L'\\', L'/');
    return path;
}

void fillSpot(CZeekoSpotItem& spot, const CStringTable& table, std::int32_t row) {
    spot.id = row;
    spot.enabled = table_cells::text(table, row, 0) == "true";
    spot.fileName = namedPath(table_cells::text(table, row, 1));
    spot.divisor = table_cells::number(table, row, 2);
    spot.column3 = table_cells::number(table, row, 3);
    spot.column4 = table_cells::number(table, row, 4);
    spot.column5 = table_cells::number(table, row, 5);
    spot.column6 = table_cells::number(table, row, 6);
    spot.column7 = table_cells::number(table, row, 7);
    spot.column8 = table_cells::number(table, row, 8);
}

bool loadSpot(CZeekoSpotItem& spot) {
    const std::string name = platform::toUtf8(spot.fileName);
    platform::writeConsole("Reading spot \"" + name + "\"...");
    if (!spot.matrix.loadPlateCsv(spot.fileName) || spot.divisor == 0.0) {
        platform::writeConsole("\nError : could not read spot file \"" + name + "\"\n");
        return false;
    }
    spot.matrix.scale(1.0 / spot.divisor);
    spot.matrix.flipVertical();
    platform::writeConsole("Done.\n");
    return true;
}

bool glassKeyMissing(const char* key) {
    platform::writeConsole(std::string("Error : could not read \"") + key +
                           "\" in the section <glass>.\n");
    return false;
}

} // namespace

bool CZeekoModelCreator::readProject(const std::wstring& path) {
    if (model == nullptr) {
        return false;
    }
    CStringList lines("=");
    lines.loadFromFile(path);
    CSectionReader reader(&lines);
    if (!readCommon(reader)) {
        return false;
    }
    bool result = model->lift.read(reader);
    result = model->feed.read(reader) && result;
    result = model->aAngle.read(reader) && result;
    result = model->spindle.read(reader) && result;
    result = model->changeMode.read(reader) && result;
    result = readSpots(lines) && result;
    result = readGlass(lines) && result;
    return result;
}

bool CZeekoModelCreator::readCommon(CSectionReader& reader) {
    CStringList common("=");
    if (!reader.read("<common>", "</common>", &common)) {
        return false;
    }
    std::string value;
    if (!common.getValue("process_file", value)) {
        messageSink->println(L"Error : could not read \"process_file\"");
        return false;
    }
    processFile = namedPath(value);
    magnificationZ = 1.0;
    common.getDouble("magnification_z", magnificationZ);
    return true;
}

bool CZeekoModelCreator::readSpots(CStringList& projectLines) {
    CTableReader tableReader(&projectLines, "<spot>", "</spot>");
    CStringTable table;
    if (!tableReader.findTable(L"spot", &table)) {
        return true;
    }
    for (std::int32_t row = 0; row < table.getRowCount(); ++row) {
        fillSpot(model->spots.emplace_back(), table, row);
    }
    // The first spot that does not load ends the loading: later plates stay empty.
    return std::all_of(model->spots.begin(), model->spots.end(), loadSpot);
}

bool CZeekoModelCreator::readGlass(CStringList& projectLines) {
    CStringList lines("=");
    CSectionReader reader(&projectLines);
    if (!reader.read("<glass>", "</glass>", &lines)) {
        return true;
    }
    CSquarePlate<double>& glass = model->glass;
    if (!lines.getDouble("width", glass.width)) {
        return glassKeyMissing("width");
    }
    if (!lines.getDouble("height", glass.height)) {
        return glassKeyMissing("height");
    }
    std::uint32_t columns = 0;
    std::uint32_t rows = 0;
    if (!lines.getUInt("division_width", columns)) {
        return glassKeyMissing("division_width");
    }
    if (!lines.getUInt("division_height", rows)) {
        return glassKeyMissing("division_height");
    }
    if ((std::uint64_t{columns} + 1) * (std::uint64_t{rows} + 1) > maxGlassCells) {
        platform::writeConsole("Error : \"division_width\" and \"division_height\" give too "
                               "many cells in the section <glass>.\n");
        return false;
    }
    glass.create(rows + 1, columns + 1, 0.0);
    return true;
}
