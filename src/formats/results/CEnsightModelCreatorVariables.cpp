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
#include <cstring>
#include <limits>
#include <memory>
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
    bool described = ensight::readRecord(reader, description);
    if (described && ensight::startsWith(ensight::keyOf(description), "begin time step"))
        described = ensight::readRecord(reader, description);
    const unsigned end =
        location == CValueSet::perNode ? model->getNodeSet()->end() : model->getElementSet()->end();
    // A node or element of a part the file gives no values for holds the missing mark.
    auto values = std::make_unique<CStaticFloatValueSet>(name, L"", location);
    values->allocate(end > 0 ? end - 1 : 0, 1, missingValue);
    VariableRead read;
    if (described)
        readVariableBlocks(reader, *values, location, path, read);
    reportVariable(read, name, path);
    // A set without a value would be offered as a subject that shows nothing but zeros.
    if (read.placed > 0)
        model->getValueSetCollection()->add(values.release());
}

void CEnsightModelCreator::reportVariable(const VariableRead& read, const std::wstring& name,
                                          const std::wstring& path) const {
    if (read.blocks == 0) {
        messageSink->println(L"Error : the file \"" + path +
                             L"\" ends before its first values; the variable \"" + name +
                             L"\" is not read.");
        return;
    }
    if (read.absentParts > 0) {
        std::wstring numbers;
        for (const std::uint32_t number : read.absentNumbers)
            numbers += (numbers.empty() ? L"" : L", ") + std::to_wstring(number);
        if (read.absentParts > read.absentNumbers.size())
            numbers +=
                L" and " + std::to_wstring(read.absentParts - read.absentNumbers.size()) + L" more";
        messageSink->println(L"Warnning : the file \"" + path +
                             L"\" gives values for parts that the geometry does not hold (" +
                             numbers + L"); they are read over.");
    }
    if (!read.fits)
        messageSink->println(L"Error : the file \"" + path + L"\" does not fit the geometry.");
}

namespace {

constexpr unsigned namedAbsentParts = 8;

// Reads over the blocks of a part the geometry does not hold, whose lengths the file does not
// give: up to the next record that begins a part or ends the step, which writers start at a
// word boundary; record is empty when the file ends first.
void skipToNextPart(CBinaryFileReader& reader, std::string& record) {
    constexpr std::size_t size = CEnsightModelCreator::recordSize;
    unsigned char window[size];
    bool full = reader.readBytes(window, size);
    while (full) {
        // Most windows start inside a value; only a few can start a keyword.
        if (std::strchr("pPeE \t", window[0]) != nullptr && window[0] != '\0' &&
            ensight::endsPart(ensight::keyOf(ensight::recordText(window)))) {
            record = ensight::recordText(window);
            return;
        }
        std::memmove(window, window + ensight::word, size - ensight::word);
        full = reader.readBytes(window + size - ensight::word, ensight::word);
    }
    reader.skip(reader.remaining());
    record.clear();
}

} // namespace

// Every part block of the file, to its end or the end of its first step. A block lands on the
// part whose number it gives.
void CEnsightModelCreator::readVariableBlocks(CBinaryFileReader& reader,
                                              CStaticFloatValueSet& values, int location,
                                              const std::wstring& path, VariableRead& read) const {
    std::string record;
    ensight::readRecord(reader, record);
    while (!record.empty() && !ensight::startsWith(ensight::keyOf(record), "end time step")) {
        std::uint32_t number = 0;
        if (!reader.readUInt32(number)) {
            read.fits = false;
            return;
        }
        const auto part = std::find_if(parts.begin(), parts.end(),
                                       [number](const PartRange& p) { return p.number == number; });
        if (part == parts.end()) {
            if (read.absentParts++ < namedAbsentParts)
                read.absentNumbers.push_back(number);
            ++read.blocks;
            skipToNextPart(reader, record);
        } else if (!readPartValues(reader, values, location, *part, record, path, read)) {
            read.fits = false;
            return;
        }
    }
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

// Per node, the part's one block of coordinates; per element, the part's block of the type
// word not given yet, in whatever order the file gives them. A part of one block takes its
// values whatever word they come under: there is no other block they could belong to.
bool CEnsightModelCreator::targetOf(const PartRange& part, int location, const std::string& key,
                                    std::vector<bool>& used, unsigned given, ValueTarget& target) {
    if (location == CValueSet::perNode) {
        target = {part.nodeCount, part.firstNode, nullptr};
        return given == 0;
    }
    const std::string type = key.substr(0, key.find(' '));
    std::size_t b = 0;
    while (b < part.blocks.size() && (used[b] || part.blocks[b].word != type))
        ++b;
    if (b == part.blocks.size() && part.blocks.size() == 1 && !used[0])
        b = 0;
    if (b == part.blocks.size())
        return false;
    used[b] = true;
    const BlockRange& block = part.blocks[b];
    target = {block.count, block.firstElement, &block.ids};
    return true;
}

// The blocks of one part. A block's values reach their nodes or elements only once the record
// after it shows that the block held as many values as the part: a longer or shorter block
// runs into the next record or leaves values of its own to be read as one. Values of what the
// model does not hold are read over.
bool CEnsightModelCreator::readPartValues(CBinaryFileReader& reader, CStaticFloatValueSet& values,
                                          int location, const PartRange& part, std::string& record,
                                          const std::wstring& path, VariableRead& read) const {
    std::vector<bool> used(part.blocks.size(), false);
    std::vector<float> block;
    ValueTarget pending;
    const auto place = [&] {
        if (pending.ids != nullptr && !pending.ids->empty()) {
            for (std::uint32_t i = 0; i < pending.count; ++i) {
                if ((*pending.ids)[i] != 0) {
                    values.setValue((*pending.ids)[i], block[i]);
                    ++read.placed;
                }
            }
        } else if (pending.first != 0) {
            for (std::uint32_t i = 0; i < pending.count; ++i)
                values.setValue(pending.first + i, block[i]);
            read.placed += pending.count;
        }
        pending = {};
    };
    for (unsigned given = 0;; ++given) {
        if (!ensight::readRecord(reader, record)) {
            if (ensight::endsInsideRecord(reader))
                return false;
            place();
            return true;
        }
        const std::string key = ensight::keyOf(record);
        if (ensight::endsPart(key)) {
            place();
            return true;
        }
        ValueTarget target;
        if (!targetOf(part, location, key, used, given, target))
            return false;
        place();
        if (isSpecialBlock(key)) {
            messageSink->println(L"Warnning : values given as \"" + platform::decodeNarrow(key) +
                                 L"\" in \"" + path + L"\" are not read.");
            if (!skipSpecialBlock(reader, key, target.count))
                return false;
        } else {
            if (!reader.holds(target.count, sizeof(float)))
                return false;
            block.resize(target.count);
            reader.readFloat32s(block.data(), target.count);
            pending = target;
        }
        ++read.blocks;
    }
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
