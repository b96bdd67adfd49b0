// A data section of a surface-map project:
//
//   <left>                    (or <right>, <center>)
//   file   = left.xyz         the map, beside the project file
//   offset = -12.5            x shift of the map (mm); a side map's seam lies halfway
//   color  = ff0000           hexadecimal, red in the lowest byte
//   </left>
#include "surface/CZygModelCreator.h"

#include "foundation/CPostMessage.h"
#include "foundation/CStringList.h"
#include "foundation/StringHelper.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "surface/ProjectKeys.h"

#include <cctype>

namespace {

// As "%x" reads: blanks, a sign and 0x may lead; false when no hexadecimal digit follows.
bool readHexColour(const std::string& text, COLORREF& colour) {
    std::size_t i = text.find_first_not_of(" \t\n\v\f\r");
    if (i != std::string::npos && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    if (i == std::string::npos || i >= text.size() ||
        !std::isxdigit(static_cast<unsigned char>(text[i]))) {
        return false;
    }
    colour = static_cast<COLORREF>(CStaticMethod::hexToInt(text.c_str()));
    return true;
}

bool missingEntryKey(const wchar_t* key, const std::wstring& in) {
    messageSink->println(L"Error : cannot read \"" + std::wstring(key) + L"\"" + in);
    return false;
}

} // namespace

// The window of the entry's map: the project's region in y, and in x the band of its side
// between the region's edge and the seam (the centre between both seams). A side entry moves
// its seam by its offset, cut or not.
CZygMapPlacement CZygModelCreator::entryPlacement(const std::string& tag, const double* offset,
                                                  bool cut) {
    double low = centerX - sizeX / 2;
    double high = centerX + sizeX / 2;
    if (tag == "<left>") {
        if (offset != nullptr) {
            leftSeamX = centerX + *offset / 2;
        }
        high = leftSeamX;
    } else if (tag == "<center>") {
        low = leftSeamX;
        high = rightSeamX;
    } else if (tag == "<right>") {
        if (offset != nullptr) {
            rightSeamX = centerX + *offset / 2;
        }
        low = rightSeamX;
    }
    CZygMapPlacement placement;
    placement.zScale = static_cast<float>(magnificationZ);
    placement.xOffset = offset != nullptr ? static_cast<float>(*offset) : 0.0f;
    if (cut) {
        placement.xMin = static_cast<float>(low);
        placement.xMax = static_cast<float>(high);
        placement.yMin = static_cast<float>(centerY - sizeY / 2);
        placement.yMax = static_cast<float>(centerY + sizeY / 2);
    }
    return placement;
}

CComponentEntity* CZygModelCreator::readDataEntries(CStringList& section,
                                                    std::unique_ptr<CModel>& model,
                                                    const std::string& tag, bool cut,
                                                    CEntityNode* copyTarget, std::wstring& dataPath,
                                                    COLORREF& color,
                                                    std::unique_ptr<CComponentEntity> component) {
    const std::wstring in = L" in " + staticMethod.multiByteToWide(tag.c_str());
    std::string file;
    std::string colourText;
    double offset = 0.0;
    const bool hasFile = section.getValue("file", file) || missingEntryKey(L"file", in);
    const KeyRead offsetRead = readFiniteKey(section, "offset", tag, offset);
    const bool hasOffset = offsetRead == KeyRead::found ||
                           (offsetRead == KeyRead::absent && missingEntryKey(L"offset", in));
    const bool hasColour = section.getValue("color", colourText) || missingEntryKey(L"color", in);
    if (hasColour) {
        readHexColour(colourText, color);
    }
    const bool ok = hasFile && hasOffset && hasColour;
    CZygMapPlacement placement = entryPlacement(tag, hasOffset ? &offset : nullptr, cut);
    placement.color = color;
    placement.copyTarget = copyTarget;
    dataPath = staticMethod.multiByteToWide(file.c_str());
    component->name = staticMethod.getFileTitle(dataPath);
    dataPath = staticMethod.joinPath(staticMethod.getFolder(fileName), dataPath);
    if (!ok) {
        return nullptr;
    }
    messageSink->println(L"Reading \"" + dataPath + L"\"...");
    mapFailure.clear();
    CComponentEntity* added = nullptr;
    if (model == nullptr) {
        CComponentEntity* made = component.get();
        model = createMapModel(dataPath, placement, std::move(component));
        added = model != nullptr ? made : nullptr;
    } else {
        added = appendMap(dataPath, model.get(), placement, std::move(component));
    }
    if (added != nullptr) {
        messageSink->println(L"Done.");
    } else {
        messageSink->println(L"Error : cannot read the map \"" + dataPath + L"\"" +
                             (mapFailure.empty() ? L"" : L": " + mapFailure) + L".");
    }
    return added;
}
