#include "formats/results/CEnsightModelCreator.h"

#include "foundation/CFormatFloat.h"
#include "foundation/CPostMessage.h"
#include "foundation/CStaticMethod.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CModel.h"
#include "model/values/CStaticFloatValueSet.h"
#include "model/values/CValueSetCollection.h"
#include "numerics/CVec.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

bool CEnsightModelCreator::readVariable(int location, const std::wstring& folder,
                                        const std::wstring& entry) {
    const std::wstring text = CStaticMethod::trim(entry);
    std::wstring name = text;
    std::wstring file = text;
    const std::size_t blank = text.find(L' ');
    if (blank != std::wstring::npos) {
        name = text.substr(0, blank);
        file = text.substr(blank + 1);
    }
    std::replace(file.begin(), file.end(), L'\\', L'/');
    CBinaryFileReader reader(byteOrder);
    if (!reader.open(folder + file))
        return false;
    readVariable(location, name, reader, folder + file);
    return true;
}

void CEnsightModelCreator::readVariable(int location, const std::wstring& name,
                                        CBinaryFileReader& reader, const std::wstring& path) {
    reader.setByteOrder(byteOrder);
    reader.skip(recordSize);
    const unsigned end =
        location == CValueSet::perNode ? model->getNodeSet()->end() : model->getElementSet()->end();
    auto* values = new CStaticFloatValueSet(name, L"", location);
    values->allocate(end > 0 ? end - 1 : 0, 1);
    model->getValueSetCollection()->add(values);
    if (!readVariableBlocks(reader, *values, location))
        messageSink->println(L"Error : the file \"" + path + L"\" does not fit the geometry.");
}

// With one part every block fills the whole set, as a one-part file always does; with more,
// each block fills the ids of its own part, found by its number.
bool CEnsightModelCreator::readVariableBlocks(CBinaryFileReader& reader,
                                              CStaticFloatValueSet& values, int location) const {
    std::vector<float> block;
    for (;;) {
        unsigned char keyword[recordSize];
        if (!reader.readBytes(keyword, recordSize))
            return true;
        std::uint32_t number = 0;
        if (!reader.readUInt32(number) || !reader.skip(recordSize))
            return false;
        unsigned first = 1;
        unsigned count = values.getCount();
        if (parts.size() > 1) {
            const auto part =
                std::find_if(parts.begin(), parts.end(),
                             [number](const PartRange& p) { return p.number == number; });
            if (part == parts.end())
                return false;
            const bool perNode = location == CValueSet::perNode;
            first = perNode ? part->firstNode : part->firstElement;
            count = perNode ? part->nodeCount : part->elementCount;
        }
        if (!reader.holds(count, sizeof(float)))
            return false;
        block.resize(count);
        reader.readFloat32s(block.data(), count);
        for (unsigned i = 0; i < count; ++i)
            values.setValue(first + i, block[i]);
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
            !flow.getValue(id, q) || q == 0 || !(factor > 0))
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
