/*
 * Builds a model from ASF frames. create opens the file, then read, run through readNewModel,
 * takes ROWS from the header, and scanFrames turns each reading into a node and, where it can, a
 * quad. The counters frame, band, row, nextNodeId and nextElementId are shared by scanFrames and
 * addReading, and read resets them before each scan.
 */
#include "formats/results/CAsfModelCreator.h"

#include "formats/mesh/ReadNewModel.h"
#include "foundation/CStaticMethod.h"
#include "foundation/CStringList.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/values/CAutoFloatValueSet.h"
#include "model/values/CValueSetCollection.h"
#include "platform/NumberParse.h"

#include <cmath>
#include <cstdint>
#include <memory>

std::unique_ptr<CModel> CAsfModelCreator::create() {
    if (!reader.open(fileName))
        return nullptr;
    return readNewModel(fileName, [this](CModel& model) { read(model); });
}

bool CAsfModelCreator::appendTo(const std::wstring&, CModel*, std::vector<CComponentEntity*>*) {
    return false;
}

double CAsfModelCreator::readingOf(std::string_view line) {
    const double value = std::trunc(platform::parseDecimal(line).value);
    // Beyond 2^63 no integer holds the number; the conversion would be undefined.
    constexpr double limit = 0x1p63;
    // The negated test also refuses NaN. Within range the value wraps to 32 bits: -1.7 gives
    // 4294967295 and 5e9 gives 705032704.
    if (!(value > -limit && value < limit))
        return 0.0;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(value));
}

void CAsfModelCreator::read(CModel& model) {
    nodeSet = model.getNodeSet();
    elementSet = model.getElementSet();
    nextElementId = 1;
    nextNodeId = 1;
    CComponentEntity* press =
        model.componentGroup->addChild(std::make_unique<CComponentEntity>(L"Press"));
    auto* values = new CAutoFloatValueSet(L"Value");
    model.getValueSetCollection()->add(values);
    readHeader();
    scanFrames(*values);
    // The "Press" component takes every quad made, ids 1 up to the last one assigned.
    for (unsigned id = 1; id < nextElementId; ++id)
        press->elementIds->push_back(id);
    model.hasResults = true;
}

bool CAsfModelCreator::readHeader() {
    CStringList header(" ");
    std::string line;
    // The line holding "Frame 1" is consumed here, so scanFrames starts inside that first frame as
    // frame 0.
    while (reader.getLine(line) && line.find("Frame 1") == std::string::npos)
        header.push_back(line);
    std::int32_t value = 0;
    header.getInt("ROWS", value);
    rows = static_cast<std::uint32_t>(value);
    return true;
}

void CAsfModelCreator::scanFrames(CAutoFloatValueSet& values) {
    frame = 0;
    band = 0;
    row = 0;
    std::string line;
    while (reader.getLine(line)) {
        const std::string_view text = CStaticMethod::trimView(line);
        if (text == "@@")
            return;
        if (text.empty())
            continue;
        if (text.find("Frame") != std::string_view::npos) {
            // Frame numbers restart at 0 in each band: "Frame 1501" becomes frame 0 of the second
            // band, whose rows start at 300.
            if (++frame == framesPerBand) {
                band += bandRows;
                frame = 0;
            }
            row = band;
            continue;
        }
        addReading(readingOf(text), values);
    }
}

// The quad joins the reading with the line below it and the same lines of the previous frame.
// Frames shorter or longer than ROWS, or a wrong ROWS, would name corners that do not exist
// (below 1, or not made yet): no quad is made for them.
void CAsfModelCreator::addReading(double reading, CAutoFloatValueSet& values) {
    const unsigned n = nextNodeId;
    nodeSet->add(n, CNode(n, frame, row, reading));
    values.setValue(n, reading);
    if (frame > 0 && row > band) {
        // Node ids run frame by frame, so n - rows is the same row one frame back. With ROWS 3,
        // frame 0 is nodes 1-3 and frame 1 is nodes 4-6; node 5 gives back 2 and the quad 1, 4, 5,
        // 2.
        const std::int64_t back = std::int64_t{n} - rows;
        if (back - 1 >= 1) {
            elementSet->addQuad(nextElementId, CQuad(nextElementId, static_cast<unsigned>(back - 1),
                                                     n - 1, n, static_cast<unsigned>(back)));
            ++nextElementId;
        }
    }
    ++row;
    ++nextNodeId;
}
