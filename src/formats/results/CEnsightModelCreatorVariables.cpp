#include "formats/results/CEnsightModelCreator.h"
#include "formats/results/CEnsightRecords.h"

#include "foundation/CFormatFloat.h"
#include "foundation/CPostMessage.h"
#include "foundation/CStaticMethod.h"
#include "foundation/MissingValue.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CModel.h"
#include "model/values/CStaticFloatValueSet.h"
#include "model/values/CValueSetCollection.h"
#include "numerics/CVec.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

bool CEnsightModelCreator::readVariable(const CEnsightCaseFile& caseFile,
                                        const CEnsightCaseFile::Entry& entry,
                                        const std::wstring& folder) {
    std::wstring file;
    std::wstring why;
    if (!caseFile.firstStepFile(entry, file, why)) {
        messageSink->println(L"Error : the variable \"" + entry.name + L"\" is not read: " + why +
                             L".");
        return false;
    }
    CBinaryFileReader reader(byteOrder);
    if (!reader.open(folder + file)) {
        messageSink->println(L"Error : cannot open the variable file \"" + folder + file + L"\".");
        return false;
    }
    const int location = entry.kind == CEnsightCaseFile::Kind::scalarPerNode
                             ? CValueSet::perNode
                             : CValueSet::perElement;
    readVariable(location, entry.name, reader, folder + file);
    return true;
}

void CEnsightModelCreator::readVariable(int location, const std::wstring& name,
                                        CBinaryFileReader& reader, const std::wstring& path) {
    reader.setByteOrder(byteOrder);
    std::string description;
    if (ensight::readRecord(reader, description) &&
        ensight::startsWith(ensight::keyOf(description), "begin time step"))
        ensight::readRecord(reader, description);
    const unsigned end =
        location == CValueSet::perNode ? model->getNodeSet()->end() : model->getElementSet()->end();
    // A node or element of a part the file gives no values for holds the missing mark.
    auto* values = new CStaticFloatValueSet(name, L"", location);
    values->allocate(end > 0 ? end - 1 : 0, 1, missingValue);
    model->getValueSetCollection()->add(values);
    if (!readVariableBlocks(reader, *values, location, path))
        messageSink->println(L"Error : the file \"" + path + L"\" does not fit the geometry.");
}

// Every part block of the file, to its end or the end of its first step. With one part in the
// geometry every block is taken for it, whatever number it gives.
bool CEnsightModelCreator::readVariableBlocks(CBinaryFileReader& reader,
                                              CStaticFloatValueSet& values, int location,
                                              const std::wstring& path) const {
    std::string record;
    ensight::readRecord(reader, record);
    while (!record.empty() && !ensight::startsWith(ensight::keyOf(record), "end time step")) {
        std::uint32_t number = 0;
        if (!reader.readUInt32(number))
            return false;
        const auto part =
            parts.size() == 1
                ? parts.begin()
                : std::find_if(parts.begin(), parts.end(),
                               [number](const PartRange& p) { return p.number == number; });
        if (part == parts.end() || !readPartValues(reader, values, location, *part, record, path))
            return false;
    }
    return true;
}

namespace {

// A block of values given as "undef" or "partial" has a layout of its own; it is read over.
bool skipSpecialBlock(CBinaryFileReader& reader, const std::string& key, std::uint32_t count) {
    if (key.find("undef") != std::string::npos)
        return reader.holds(std::uint64_t{count} + 1, sizeof(float)) &&
               reader.skip((std::uint64_t{count} + 1) * sizeof(float));
    std::uint32_t listed = 0;
    return reader.readUInt32(listed) && listed <= count &&
           reader.holds(2 * std::uint64_t{listed}, sizeof(float)) &&
           reader.skip(2 * std::uint64_t{listed} * sizeof(float));
}

bool isSpecialBlock(const std::string& key) {
    return key.find("undef") != std::string::npos || key.find("partial") != std::string::npos;
}

} // namespace

// The blocks of one part: its coordinates (or block) per node, its element blocks per element,
// found by their type word in the order the geometry gave them (a file may give them in
// another). Values of what the model does
// not hold are read over. record is the record after the part on return.
bool CEnsightModelCreator::readPartValues(CBinaryFileReader& reader, CStaticFloatValueSet& values,
                                          int location, const PartRange& part, std::string& record,
                                          const std::wstring& path) const {
    std::vector<bool> used(part.blocks.size(), false);
    std::vector<float> block;
    while (ensight::readRecord(reader, record) && !ensight::endsPart(ensight::keyOf(record))) {
        const std::string key = ensight::keyOf(record);
        const bool perNode = location == CValueSet::perNode;
        std::uint32_t count = part.nodeCount;
        unsigned first = part.firstNode;
        const std::vector<unsigned>* ids = nullptr;
        if (!perNode) {
            std::size_t b = 0;
            const std::string type = key.substr(0, key.find(' '));
            while (b < part.blocks.size() && (used[b] || part.blocks[b].word != type))
                ++b;
            // A part of one block takes its values whatever word they come under: there is
            // no other block they could belong to.
            if (b == part.blocks.size() && part.blocks.size() == 1 && !used[0])
                b = 0;
            if (b == part.blocks.size())
                return false;
            used[b] = true;
            count = part.blocks[b].count;
            first = part.blocks[b].firstElement;
            ids = &part.blocks[b].ids;
        }
        if (isSpecialBlock(key)) {
            messageSink->println(L"Warnning : values given as \"" + platform::decodeNarrow(key) +
                                 L"\" in \"" + path + L"\" are not read.");
            if (!skipSpecialBlock(reader, key, count))
                return false;
            continue;
        }
        if (!reader.holds(count, sizeof(float)))
            return false;
        block.resize(count);
        reader.readFloat32s(block.data(), count);
        if (ids != nullptr && !ids->empty()) {
            for (std::uint32_t i = 0; i < count; ++i) {
                if ((*ids)[i] != 0)
                    values.setValue((*ids)[i], block[i]);
            }
        } else if (first != 0) {
            for (std::uint32_t i = 0; i < count; ++i)
                values.setValue(first + i, block[i]);
        }
    }
    return true;
}

namespace {

// Elements along the half-planes at multiples of 45 degrees lie on the model's symmetry cuts.
bool onSymmetryPlane(double angleA, double angleB) {
    constexpr double tolerance = 0.1;
    for (const double centre : {0.0, 45.0, 90.0, 135.0, 180.0, -45.0, -90.0, -135.0, -180.0}) {
        const auto inside = [centre](double a) {
            return centre - tolerance < a && a < centre + tolerance;
        };
        if (inside(angleA) && inside(angleB))
            return true;
    }
    return false;
}

double polarAngle(const CNode& node) {
    return std::atan2(node.y, node.x) * 180.0 / std::numbers::pi;
}

// The flow of every element whose first two nodes lie off the axis and off the symmetry cuts,
// weighted by the liquid share of those nodes, in ascending element id order. Elements with
// fewer than two nodes, or whose nodes or values are missing, do not count.
std::vector<float> interfaceFlows(CModel& model, const CFloatValueSet& flow,
                                  const CFloatValueSet& phase, double radius) {
    CNodeSet& nodes = *model.getNodeSet();
    const double limit = radius * radius;
    std::vector<float> list;
    model.getElementSet()->forEachElement([&](unsigned id, CElement* element) {
        if (element->nodeCount() < 2)
            return;
        const CNode* a = nodes.find(element->nodes[0]);
        const CNode* b = nodes.find(element->nodes[1]);
        double phaseA = 0.0;
        double phaseB = 0.0;
        double q = 0.0;
        if (a == nullptr || b == nullptr || (a->x == 0 && a->y == 0) || (b->x == 0 && b->y == 0) ||
            onSymmetryPlane(polarAngle(*a), polarAngle(*b)) ||
            !phase.getValue(element->nodes[0], phaseA) ||
            !phase.getValue(element->nodes[1], phaseB))
            return;
        const double factor = 1.0 - (phaseA + phaseB) / 2.0;
        if (a->x * a->x + a->y * a->y < limit || b->x * b->x + b->y * b->y < limit ||
            !flow.getValue(id, q) || CFloatValueSet::isMissingValue(q) || q == 0 || !(factor > 0))
            return;
        list.push_back(static_cast<float>(q * factor));
    });
    return list;
}

} // namespace

void CEnsightModelCreator::reportInterfaceFlow(double radius, const std::wstring& flowName) {
    auto* flow = dynamic_cast<CFloatValueSet*>(model->findValueSet(flowName));
    auto* phase = dynamic_cast<CFloatValueSet*>(model->findValueSet(L"Phase"));
    if (flow == nullptr || phase == nullptr)
        return;
    const std::vector<float> list = interfaceFlows(*model, *flow, *phase, radius);
    CVec<float> scaled;
    scaled.resize(static_cast<std::uint32_t>(list.size()), 0.0f);
    float sum = 0.0f;
    for (std::size_t i = 0; i < list.size(); ++i) {
        scaled.values()[i] = list[i] * 60000.0f;
        sum += scaled.values()[i];
    }
    const std::size_t n = list.size();
    // Without a qualifying element there is no average: "nan", never a sign-dependent "-nan".
    double average = std::numeric_limits<double>::quiet_NaN();
    double deviation = average;
    if (n > 0) {
        average = sum / static_cast<float>(n);
        double squares = 0.0;
        for (std::size_t i = 0; i < n; ++i)
            squares += std::pow(scaled.values()[i] - average, 2.0);
        deviation = std::sqrt(squares / static_cast<double>(n));
    }
    const CFormatFloat format(4, false);
    messageSink->println(L"Sum               : " + format.format(sum));
    messageSink->println(L"Average           : " + format.format(average));
    messageSink->println(L"StandardDeviation : " + format.format(deviation));
    messageSink->println(L"");
}
