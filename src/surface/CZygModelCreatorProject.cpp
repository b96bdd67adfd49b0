// A surface-map project ("zyp"): tagged sections in any order, "key = value" lines, "//"
// comments, keys in any letter case.
//
//   <common>
//   size_x = 200              the joined region (mm): size and centre
//   size_y = 100
//   center_x = 0
//   center_y = 0
//   diameter = 150            disc of every map
//   edge_notused = 0
//   inspection_pitch = 5      grid of the inspection points in the overlaps
//   inspection_size = 2       side of the box an inspection point averages over
//   smoothing_width = 100     optional (100)
//   smoothing_sigma = 1000    optional (1000)
//   magnification_z = 5000    height to node z
//   cut = 1                   0 reads every map whole; else each to its band
//   </common>
//   <left> ... </left>  <right> ... </right>  <center> ... </center>   the maps
#include "surface/CZygModelCreator.h"

#include "foundation/CPostMessage.h"
#include "foundation/CRgb.h"
#include "foundation/CSectionReader.h"
#include "foundation/CStringList.h"
#include "foundation/StringHelper.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "surface/ProjectKeys.h"

namespace {

struct RequiredKey {
    const char* name;
    double CZygModelCreator::*field;
};

// In the order they are read: the first one missing ends the read.
constexpr RequiredKey regionKeys[] = {
    {"size_x", &CZygModelCreator::sizeX},
    {"size_y", &CZygModelCreator::sizeY},
    {"center_x", &CZygModelCreator::centerX},
    {"center_y", &CZygModelCreator::centerY},
    {"diameter", &CZygModelCreator::diameter},
    {"edge_notused", &CZygModelCreator::edgeNotUsed},
    {"inspection_pitch", &CZygModelCreator::inspectionPitch},
    {"inspection_size", &CZygModelCreator::inspectionSize},
};

// The data sections, in the order their maps are read: the centre's band lies between the
// seams that the side entries set. A side's offset is kept in the creator.
constexpr struct DataSection {
    const char* begin;
    const char* end;
    int id;
    double CZygModelCreator::*offset;
} dataSections[] = {{"<left>", "</left>", 1, &CZygModelCreator::leftOffset},
                    {"<right>", "</right>", 3, &CZygModelCreator::rightOffset},
                    {"<center>", "</center>", 2, nullptr}};

bool missingKey(const char* name) {
    messageSink->println(L"Error : cannot read \"" + CStaticMethod::multiByteToWide(name) + L"\"");
    return false;
}

bool readRequiredKey(CStringList& section, const char* name, double& out) {
    const KeyRead read = readFiniteKey(section, name, "<common>", out);
    return read == KeyRead::found || (read == KeyRead::absent && missingKey(name));
}

// An absent key takes its default, said in a line that ends with a line feed of its own.
bool readOptionalKey(CStringList& section, const char* name, double fallback,
                     const wchar_t* confirm, double& out) {
    const KeyRead read = readFiniteKey(section, name, "<common>", out);
    if (read == KeyRead::absent) {
        messageSink->println(confirm);
        out = fallback;
    }
    return read != KeyRead::refused;
}

} // namespace

// Each key is stored as soon as it is read, so the keys before a missing one stay.
bool CZygModelCreator::readCommon(CStringList& section, bool& cut) {
    for (const RequiredKey& key : regionKeys) {
        if (!readRequiredKey(section, key.name, this->*key.field)) {
            return false;
        }
    }
    messageSink->println(L"");
    if (!readOptionalKey(section, "smoothing_width", 100.0,
                         L"Confilm : set smoothing_width to 100mm\n", smoothingWidth) ||
        !readOptionalKey(section, "smoothing_sigma", 1000.0,
                         L"Confilm : set smoothing_sigma to 1000\n", smoothingSigma) ||
        !readRequiredKey(section, "magnification_z", magnificationZ)) {
        return false;
    }
    std::int32_t cutValue = 0;
    if (!section.getInt("cut", cutValue)) {
        return missingKey("cut");
    }
    cut = cutValue != 0;
    return true;
}

// A side's offset is kept for its inspection grid; a section or key that is absent keeps
// the offset of the project before. Every section's offset is checked here, before any map
// is read, so that a project is refused whole rather than with one map laid elsewhere.
bool CZygModelCreator::readOffsets(CSectionReader& sections) {
    CStringList section;
    for (const DataSection& data : dataSections) {
        sections.position = 0;
        double offset = 0.0;
        if (!sections.read(data.begin, data.end, &section)) {
            continue;
        }
        const KeyRead read = readFiniteKey(section, "offset", data.begin, offset);
        if (read == KeyRead::refused) {
            return false;
        }
        if (read == KeyRead::found && data.offset != nullptr) {
            this->*data.offset = offset;
        }
    }
    return true;
}

std::unique_ptr<CModel> CZygModelCreator::readProject() {
    forgetModel();
    CStringList lines;
    if (!lines.loadFromFile(fileName)) {
        return nullptr;
    }
    CSectionReader sections(&lines);
    CStringList section;
    bool cut = false;
    if (!sections.read("<common>", "</common>", &section)) {
        messageSink->println(L"Error : cannot find the section <common> ... </common>");
        return nullptr;
    }
    if (!readCommon(section, cut) || !readOffsets(sections)) {
        return nullptr;
    }
    leftSeamX = centerX - sizeX / 2;
    rightSeamX = centerX + sizeX / 2;
    messageSink->println(L"");
    return readMaps(sections, cut);
}

// The scratch group collects one map's nodes at a time for its inspection points; it never
// joins the model.
std::unique_ptr<CModel> CZygModelCreator::readMaps(CSectionReader& sections, bool cut) {
    CBranchGroup scratch(L"notuse");
    scratch.setNodeSet(std::make_unique<CNodeSet>());
    std::unique_ptr<CModel> model;
    std::wstring dataPath;
    COLORREF colour = 0xFFFFFF;
    CStringList section;
    for (const DataSection& map : dataSections) {
        sections.position = 0;
        if (!sections.read(map.begin, map.end, &section)) {
            continue;
        }
        scratch.nodeSet->clear();
        CComponentEntity* read =
            readDataEntries(section, model, map.begin, cut, &scratch, dataPath, colour,
                            std::make_unique<CComponentEntity>(map.id, L""));
        const std::wstring title = staticMethod.getFileTitle(dataPath);
        const COLORREF darker = darkenColor(colour, 170);
        if (map.id == 1) {
            leftMap = read;
            leftInspection = addInspection(scratch, leftOffset, title, darker);
        } else if (map.id == 3) {
            rightMap = read;
            rightInspection = addInspection(scratch, rightOffset, title, darker);
        } else {
            centerMap = read;
            centerLeftInspection = addInspection(scratch, leftOffset, title + L"_1", darker);
            centerRightInspection = addInspection(scratch, rightOffset, title + L"_3", darker);
        }
    }
    return model;
}

// The inspection component, now in the model under "inspect", or null when no points were
// made or no model holds a group to take them.
CComponentEntity* CZygModelCreator::addInspection(CBranchGroup& data, double offset,
                                                  const std::wstring& name, COLORREF colour) {
    auto component = std::make_unique<CComponentEntity>(name);
    CComponentEntity* made = component.get();
    std::unique_ptr<CBranchGroup> group =
        createInspectionPoints(data, offset, name, colour, std::move(component));
    if (group == nullptr || inspectGroup == nullptr) {
        return nullptr;
    }
    inspectGroup->addChild(std::move(group));
    return made;
}
