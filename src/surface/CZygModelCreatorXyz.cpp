// The Zygo XYZ text map ("Zygo XYZ Data File - Format 1"):
//
//   lines 1-3    skipped
//   line 4       origin column, origin row, column count, row count
//   lines 5-7    skipped
//   line 8       the seventh field is the camera resolution, metres per pixel
//   lines 9-14   skipped
//   then         "column row height" or "column row No Data", one pixel a line, row by row
//   "#"          ends the data
//
// Fields are separated by runs of spaces (tabs do not separate); a double quote groups.
#include "surface/CZygModelCreator.h"

#include "foundation/CPostMessage.h"
#include "foundation/CStringTokenizer.h"
#include "foundation/MissingValue.h"
#include "foundation/StringHelper.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CEntityGroup.h"
#include "model/values/CAutoFloatValueSet.h"
#include "platform/NumberParse.h"
#include "surface/CZygRaster.h"

#include <cmath>

namespace {

CStringTokenizer fieldTokenizer() {
    CStringTokenizer tokens(" ");
    tokens.collapseDelimiters = true;
    return tokens;
}

bool skipLines(CTextFileReader& reader, int n, std::string& line) {
    for (int i = 0; i < n; ++i) {
        if (!reader.getLine(line)) {
            return false;
        }
    }
    return true;
}

} // namespace

CComponentEntity* CZygModelCreator::readZygoXyz(const std::wstring& path,
                                                const CZygMapTarget& target,
                                                const CZygMapPlacement& placement,
                                                std::unique_ptr<CComponentEntity> component) {
    if (target.componentGroup == nullptr || target.heights == nullptr ||
        target.elements == nullptr || target.nodes == nullptr || component == nullptr) {
        return nullptr;
    }
    if (!reader.open(path)) {
        return nullptr;
    }
    CZygRaster raster;
    const bool read = readXyzHeader(raster);
    if (read) {
        const unsigned end = target.nodes->end();
        raster.firstId = end == 0 ? 1 : end;
        readXyzData(target, placement, raster);
    }
    reader.close();
    if (!read) {
        return nullptr;
    }
    CComponentEntity* added = target.componentGroup->addChild(std::move(component));
    added->setColor(placement.color);
    added->setSecondColor(placement.color);
    raster.buildQuads(target, *added);
    return added;
}

// False, silently, for a header that ends before line 8 or whose line 8 is short.
bool CZygModelCreator::readXyzHeader(CZygRaster& raster) {
    CStringTokenizer tokens = fieldTokenizer();
    std::string line;
    if (!skipLines(reader, 4, line)) {
        return false;
    }
    // The origin fields are not needed: the data lines give their own pixel numbers.
    tokens.setText(staticMethod.trim(line));
    tokens.nextToken();
    tokens.nextToken();
    raster.width = staticMethod.parseUInt(tokens.nextToken().c_str());
    raster.height = staticMethod.parseUInt(tokens.nextToken().c_str());
    std::string field;
    if (!skipLines(reader, 4, line)) {
        return false;
    }
    tokens.setText(staticMethod.trim(line));
    if (!tokens.skipTokens(6, field)) {
        return false;
    }
    resolution = static_cast<float>(platform::parseDecimal(field).value);
    if (resolution == 0.0f || !std::isfinite(resolution)) {
        resolution = 0.0f;
        messageSink->println(L"Error : could not read a camera resolution.");
        return false;
    }
    resolution = static_cast<float>(resolution * 1000.0);
    // Lines 9 to 14; a file that ends among them simply has no data.
    skipLines(reader, 6, line);
    return true;
}

// Every data line with its three fields takes the next node id, kept or not; a shorter line
// takes none. "No Data" pixels keep the missing-value marker as their value and stay out of
// the copy, which serves averages of measured heights.
void CZygModelCreator::readXyzData(const CZygMapTarget& target, const CZygMapPlacement& placement,
                                   CZygRaster& raster) {
    CStringTokenizer tokens = fieldTokenizer();
    CNodeSet* copy =
        placement.copyTarget != nullptr ? placement.copyTarget->nodeSet.get() : nullptr;
    std::string line;
    std::string columnText;
    std::string rowText;
    std::string heightText;
    CNode node;
    unsigned id = raster.firstId;
    while (reader.getLine(line)) {
        tokens.setText(staticMethod.trim(line));
        tokens.scanToken(columnText);
        if (columnText == "#") {
            break;
        }
        if (!tokens.scanToken(rowText) || !tokens.scanToken(heightText)) {
            continue;
        }
        const std::int32_t column = platform::parseLong32(columnText).value;
        const std::int32_t row = platform::parseLong32(rowText).value;
        const bool missing = heightText == "No";
        const float height =
            missing ? 0.0f : static_cast<float>(platform::parseDecimal(heightText).value);
        const float x = static_cast<float>(column) * resolution + placement.xOffset;
        const auto y = static_cast<float>(static_cast<float>(row) * resolution * yDirection);
        node.set(id, x, y, static_cast<double>(height) * placement.zScale);
        if (x >= placement.xMin && x <= placement.xMax && y >= placement.yMin &&
            y <= placement.yMax) {
            target.nodes->add(id, node);
            target.heights->setValue(id, missing ? missingValue : static_cast<double>(height));
        }
        if (copy != nullptr && !missing) {
            copy->add(id, node);
        }
        raster.accept(column, row);
        ++id;
    }
}
