#include "formats/mesh/CDXFModelCreator.h"

#include "foundation/CPostMessage.h"
#include "foundation/CStaticMethod.h"
#include "foundation/NumberField.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "platform/NumberParse.h"

#include <memory>

namespace {

// The layer of a face that names none: layer "0" is the one every drawing has.
const char* const defaultLayer = "0";

} // namespace

CDXFModelCreator::CDXFModelCreator(const std::wstring& path) : CMeshLineCreator(path) {}

void CDXFModelCreator::startRead() {
    componentCount = 0;
    layers.clear();
}

// Faces are drawn from the ENTITIES section, and from a file that has no sections at all; those
// in block definitions (or any other section) are counted and passed over, since no insertion
// places them.
void CDXFModelCreator::readLines() {
    Section section = Section::none;
    unsigned faces = 0;
    unsigned passedOver = 0;
    while (nextLine(line_)) {
        const std::string word = CStaticMethod::toLower(CStaticMethod::trim(line_));
        if (word == "section") {
            if (!nextLine(line_) || !nextLine(value_))
                break;
            section = CStaticMethod::toLower(CStaticMethod::trim(value_)) == "entities"
                          ? Section::entities
                          : Section::other;
        } else if (word == "endsec") {
            section = Section::none;
        } else if (word == "3dface" && section == Section::other) {
            ++passedOver;
        } else if (word == "3dface") {
            ++faces;
            if (!readFace()) {
                messageSink->println(L"Warnning : The file ends inside a 3DFACE entity; its face "
                                     L"is not read.");
                return;
            }
        }
    }
    if (faces == 0)
        reportNoFace(passedOver);
}

void CDXFModelCreator::reportNoFace(unsigned passedOver) const {
    if (passedOver == 0) {
        messageSink->println(L"Warnning : the file holds no 3DFACE entity; nothing is read.");
        return;
    }
    messageSink->println(
        L"Warnning : the file holds no 3DFACE entity in its ENTITIES section; the " +
        std::to_wstring(passedOver) + L" in its block definitions are not drawn.");
}

// A face with a coordinate that is not a finite decimal is refused whole, and the node ids
// its corners took go to the next face.
bool CDXFModelCreator::readFace() {
    CNode corners[4];
    CComponentEntity* component = nullptr;
    const unsigned firstNodeId = nextNodeId;
    bool refused = false;
    bool fourthCornerGiven = false;
    for (;;) {
        if (!nextLine(line_)) {
            return false;
        }
        const std::int32_t code = platform::parseLong32(line_).value;
        // The value line after code 0 names the next entity: the file loop reads it.
        if (code == 0) {
            break;
        }
        if (!nextLine(value_)) {
            return false;
        }
        if (code == 8) {
            component = layerComponent(CStaticMethod::trim(value_));
        } else if (code >= 10 && code <= 33 && code % 10 <= 3) {
            CNode& corner = corners[code % 10];
            fourthCornerGiven = fourthCornerGiven || code % 10 == 3;
            double& axis = code < 20 ? corner.x : code < 30 ? corner.y : corner.z;
            refused = !parseFiniteField(CStaticMethod::trimView(value_), axis) || refused;
            if (code >= 30) {
                corner.id = nextNodeId++;
            }
        }
    }
    if (refused) {
        nextNodeId = firstNodeId;
        messageSink->println(L"Cannot create a node.");
        return true;
    }
    // A face may leave its fourth corner out: it then repeats the third, and the face is that
    // triangle.
    if (!fourthCornerGiven) {
        corners[3].x = corners[2].x;
        corners[3].y = corners[2].y;
        corners[3].z = corners[2].z;
    }
    storeFace(corners, component != nullptr ? component : layerComponent(defaultLayer));
    return true;
}

CComponentEntity* CDXFModelCreator::layerComponent(const std::string& name) {
    const auto found = layers.find(name);
    if (found != layers.end()) {
        return found->second;
    }
    auto component = std::make_unique<CComponentEntity>(
        static_cast<int>(componentCount + 1), CStaticMethod::multiByteToWide(name.c_str()));
    CComponentEntity* made = component.get();
    componentGroup->addChild(std::move(component));
    ++componentCount;
    layers.emplace(name, made);
    return made;
}

// Corners without a z group take their ids here. A triangle gives the highest id of the face
// back (moving it to corner 4's id when another corner held it), so ids stay consecutive
// whatever the order of the z groups.
void CDXFModelCreator::storeFace(CNode (&corners)[4], CComponentEntity* component) {
    for (CNode& corner : corners) {
        if (corner.id == 0) {
            corner.id = nextNodeId++;
        }
    }
    const bool triangle = samePosition(corners[2], corners[3]);
    if (triangle) {
        const unsigned last = nextNodeId - 1;
        for (unsigned k = 0; k < 3; ++k) {
            if (corners[k].id == last) {
                corners[k].id = corners[3].id;
            }
        }
        --nextNodeId;
    }
    const unsigned stored = triangle ? 3 : 4;
    for (unsigned k = 0; k < stored; ++k) {
        nodeSet->add(corners[k].id, corners[k]);
    }
    if (triangle) {
        elementSet->addTria(nextElementId, CTria(nextElementId, component->id, corners[0].id,
                                                 corners[1].id, corners[2].id));
    } else {
        elementSet->addQuad(nextElementId, CQuad(nextElementId, component->id, corners[0].id,
                                                 corners[1].id, corners[2].id, corners[3].id));
    }
    component->elementIds->push_back(nextElementId);
    ++nextElementId;
}
