// The Zygo XYZ text map ("Zygo XYZ Data File - Format 1"):
//
//   lines 1-3    skipped
//   line 4       origin column, origin row, column count, row count
//   lines 5-7    skipped
//   line 8       the seventh field is the camera resolution, metres per pixel (above 0)
//   lines 9-14   skipped
//   then         "column row height" or "column row No Data", one pixel a line, row by row
//   "#"          ends the data
//
// Fields are separated by runs of spaces (tabs do not separate); a double quote groups.
// A height that is no finite number ("1e999", "inf", "nan"), or that the height factor takes
// beyond one, is no measurement: its pixel is read as "No Data". A pixel whose place single
// precision cannot hold (a pixel size too large for it) is dropped, as no window can hold it.
// One line counts both kinds; a map of which no pixel is left cannot be read.
#include "surface/CZygModelCreator.h"

#include "foundation/CPostMessage.h"
#include "foundation/CStringTokenizer.h"
#include "foundation/MissingValue.h"
#include "foundation/NumberField.h"
#include "foundation/StringHelper.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CEntityGroup.h"
#include "model/values/CAutoFloatValueSet.h"
#include "platform/File.h"
#include "platform/NumberParse.h"
#include "surface/CZygRaster.h"

#include <cfloat>
#include <cmath>

namespace {

CStringTokenizer fieldTokenizer() {
    CStringTokenizer tokens(" ");
    tokens.collapseDelimiters = true;
    return tokens;
}

bool finiteHeight(const std::string& text, float zScale, float& height) {
    double value = 0.0;
    if (!parseFiniteReal(text, value) || std::fabs(value) > FLT_MAX) {
        return false;
    }
    height = static_cast<float>(value);
    return std::isfinite(static_cast<double>(height) * zScale);
}

// "Warnning : 3 pixels of "map.zyg" give no finite height; they are read as No Data. 1196
// pixels lie at no finite place; they are dropped." Empty when neither happened.
std::wstring unreadPixelsText(const std::wstring& path, std::uint64_t noHeight,
                              std::uint64_t noPlace) {
    const std::wstring pixelsOf = L" pixels of \"" + path + L"\"";
    std::wstring text;
    if (noHeight > 0) {
        text = std::to_wstring(noHeight) + pixelsOf +
               L" give no finite height; they are read as No Data.";
    }
    if (noPlace > 0) {
        text += (text.empty() ? std::to_wstring(noPlace) + pixelsOf
                              : L" " + std::to_wstring(noPlace) + L" pixels") +
                L" lie at no finite place; they are dropped.";
    }
    return text.empty() ? text : L"Warnning : " + text;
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
        std::uint64_t size = 0;
        mapFailure = platform::fileSize(path, size) ? L"the file cannot be opened"
                                                    : L"there is no such file";
        return nullptr;
    }
    CZygRaster raster;
    bool read = readXyzHeader(raster);
    if (read) {
        const unsigned end = target.nodes->end();
        raster.firstId = end == 0 ? 1 : end;
        read = readXyzData(target, placement, raster);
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

// False, silently, for a header that ends before line 8 or whose line 8 is short; mapFailure
// says which.
bool CZygModelCreator::readXyzHeader(CZygRaster& raster) {
    CStringTokenizer tokens = fieldTokenizer();
    std::string line;
    mapFailure = L"its header ends before line 8";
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
        mapFailure = L"line 8 of its header holds fewer than seven fields";
        return false;
    }
    resolution = static_cast<float>(platform::parseDecimal(field).value);
    if (resolution == 0.0f || !std::isfinite(resolution)) {
        resolution = 0.0f;
        mapFailure = L"its header gives no camera resolution";
        messageSink->println(L"Error : could not read a camera resolution.");
        return false;
    }
    // A negative pixel size would mirror the map onto the other side of its origin.
    if (resolution < 0.0f) {
        resolution = 0.0f;
        mapFailure = L"its header gives a negative camera resolution";
        messageSink->println(L"Error : the camera resolution \"" +
                             staticMethod.multiByteToWide(field.c_str()) +
                             L"\" on line 8 of the header is negative.");
        return false;
    }
    mapFailure.clear();
    resolution = static_cast<float>(resolution * 1000.0);
    // Lines 9 to 14; a file that ends among them simply has no data.
    skipLines(reader, 6, line);
    return true;
}

// Every data line with its three fields takes the next node id, kept or not; a shorter line
// takes none. "No Data" pixels keep the missing-value marker as their value and stay out of
// the copy, which serves averages of measured heights. False, with nothing added to the
// map's sets, when pixels came but none of them lies at a finite place.
bool CZygModelCreator::readXyzData(const CZygMapTarget& target, const CZygMapPlacement& placement,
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
    std::uint64_t notFinite = 0;
    std::uint64_t notPlaced = 0;
    std::uint64_t kept = 0;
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
        const bool noData = heightText == "No";
        float height = 0.0f;
        const bool missing = noData || !finiteHeight(heightText, placement.zScale, height);
        const float x = static_cast<float>(column) * resolution + placement.xOffset;
        const auto y = static_cast<float>(static_cast<float>(row) * resolution * yDirection);
        const bool placed = std::isfinite(x) && std::isfinite(y);
        notPlaced += placed ? 0 : 1;
        notFinite += placed && missing && !noData ? 1 : 0;
        node.set(id, x, y, missing ? 0.0 : static_cast<double>(height) * placement.zScale);
        if (placed && x >= placement.xMin && x <= placement.xMax && y >= placement.yMin &&
            y <= placement.yMax) {
            target.nodes->add(id, node);
            target.heights->setValue(id, missing ? missingValue : static_cast<double>(height));
            ++kept;
        }
        if (copy != nullptr && placed && !missing) {
            copy->add(id, node);
        }
        raster.accept(column, row);
        ++id;
    }
    const std::wstring unread = unreadPixelsText(reader.path(), notFinite, notPlaced);
    if (!unread.empty()) {
        messageSink->println(unread);
    }
    if (kept == 0 && notPlaced > 0) {
        mapFailure = L"none of its pixels lies at a finite place";
        return false;
    }
    return true;
}
