/*
 * Holds the steps the webtube builders share: report chains from slurry headers to part nodes, and
 * the turning of groove and tree branches into tube elements. prepareReportGroups takes one
 * section ratio and notes which header nodes exist before any node is made. It then gives each
 * header a Report_ component and draws its chains, taking element ids from one running counter.
 * buildRodElements runs three passes in order: every tree cuts every groove, the grooves are
 * divided once a node count has passed the bound, and one collect visitor turns the grooves and
 * then the trees into tubes.
 */
#include "slurry/CWebtubeFactory.h"

#include "foundation/CPostMessage.h"
#include "foundation/CStaticMethod.h"
#include "foundation/PrintfNumber.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "platform/Console.h"
#include "slurry/CRodBreakVisitor.h"
#include "slurry/CRodCollectElemVisitor.h"
#include "slurry/CRodCutVisitor.h"
#include "slurry/NextFreeId.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr unsigned reportSegments = 20;
constexpr double reportTubeSize = 7.5;
constexpr int reportShapeType = 2;
constexpr unsigned roadsComponentId = 1000;
const std::wstring roadsComponentName = L"yoko_mizo";

// Found by name under the component group, or else added with id roadsComponentId; it is the
// component that the collect visitor's target carries.
CComponentEntity* roadsComponent(CModel& model) {
    CEntityGroup* group = model.componentGroup;
    if (auto* found = dynamic_cast<CComponentEntity*>(group->findChildByName(roadsComponentName))) {
        return found;
    }
    return group->addChild(
        std::make_unique<CComponentEntity>(roadsComponentId, roadsComponentName));
}

// An infinite count is printed as words; a finite one goes through printfGeneral with 12, and the
// size with 6.
void refuseDivision(double size, double count) {
    const std::string countText = std::isinf(count) ? "unboundedly many" : printfGeneral(count, 12);
    messageSink->println(L"Error : element_division_size " +
                         CStaticMethod::multiByteToWide(printfGeneral(size, 6).c_str()) +
                         L" in <webtube_condition> would divide the grooves with " +
                         CStaticMethod::multiByteToWide(countText.c_str()) +
                         L" nodes, more than the " +
                         std::to_wstring(CWebtubeFactory::maxDivisionNodes) +
                         L" a network may have; nothing is built or written.");
}

void postDivisionProgress(unsigned long long made, unsigned long long total) {
    messageSink->println(L"Dividing ( " + std::to_wstring(made) + L" / " + std::to_wstring(total) +
                         L" )");
}

} // namespace

// Looked up by name under the root; a CBranchGroup is added when no child of that name is an
// entity group.
CEntityGroup* CWebtubeFactory::reportGroup() const {
    if (auto* found = dynamic_cast<CEntityGroup*>(model->root->findChildByName(L"Report"))) {
        return found;
    }
    return model->root->addChild(std::make_unique<CBranchGroup>(L"Report"));
}

double CWebtubeFactory::reportRatio() const {
    auto& inlets = model->condition.fluidNodeConditions;
    // end() bounds the inlet ids, so a bound of 1 or less leaves no header 1, and the ratio is 1.0
    // with no warning.
    if (inlets.end() <= 1) {
        return 1.0;
    }
    const CBCFluidNode* mainInlet = inlets.find(0);
    const CBCFluidNode* header = inlets.find(1);
    // values[3] of header 1 over that of inlet 0: header 2 and main 4 give r = 0.5 and a ratio of
    // 0.25. A missing condition gives NaN, and a main value of 0 gives inf or NaN.
    const double r = mainInlet != nullptr && header != nullptr
                         ? header->values[3] / mainInlet->values[3]
                         : std::nan("");
    const double ratio = r * r;
    if (std::isfinite(ratio)) {
        return ratio;
    }
    // Without a main inlet, or with a main value of 0, the ratio would put inf or NaN into the
    // mesh file; a header value of 0 is a closed header, a ratio of 0.
    platform::writeConsole(
        "Warnning : the main inlet (0) and the first slurry header of <inlet_node_bc> give no "
        "section ratio; 1.0 is used.\n");
    return 1.0;
}

// Splits the line from node header to node target into reportSegments equal steps. For example,
// (0,0,0) to (100,0,0) makes nodes at x = 5, 10, ..., 95 and 20 rods, the last one ending on
// target itself. nextElement is advanced for the caller, so the next chain goes on from it. A
// missing end node draws nothing and reports nothing.
void CWebtubeFactory::drawReportChain(unsigned header, unsigned target, double ratio,
                                      unsigned& nextElement, std::vector<unsigned>& elementIds) {
    CNodeSet* nodes = model->getNodeSet();
    const CNode* start = nodes->find(header);
    const CNode* end = nodes->find(target);
    if (start == nullptr || end == nullptr) {
        return;
    }
    // Both ends are read before the first node is added to the set they point into.
    const CNode from = *start;
    const double step[3] = {(end->x - from.x) / reportSegments, (end->y - from.y) / reportSegments,
                            (end->z - from.z) / reportSegments};
    unsigned nextNode = nextFreeId(*nodes);
    unsigned previous = header;
    for (unsigned i = 0; i < reportSegments; ++i) {
        unsigned current = target;
        if (i + 1 < reportSegments) {
            current = nextNode;
            nodes->add(nextNode, CNode(nextNode, from.x + step[0] * (i + 1),
                                       from.y + step[1] * (i + 1), from.z + step[2] * (i + 1)));
        }
        model->getElementSet()->addRod(
            nextElement, CRod(nextElement, static_cast<int>(header), previous, current));
        CShapeExtra section;
        section.id = nextElement;
        section.value1 = reportTubeSize;
        section.value2 = reportTubeSize;
        section.value3 = ratio;
        section.shapeType = reportShapeType;
        model->condition.shapeExtras.add(nextElement, section);
        elementIds.push_back(nextElement);
        previous = current;
        // After an intermediate node, the next free id is the one above it; after the last rod the
        // value goes unused.
        nextNode = current + 1;
        ++nextElement;
    }
}

// Judged before the first chain makes a node: a made node could take the id of a header node
// the file does not give, and a later header's chains would start from it.
std::vector<bool> CWebtubeFactory::headersWithTheirNode() const {
    auto& inlets = model->condition.fluidNodeConditions;
    // At least one entry, so entry 0 exists even without inlets; it stays false.
    std::vector<bool> given(std::max(inlets.end(), 1u), false);
    for (unsigned h = 1; h < inlets.end(); ++h) {
        given[h] = model->getNodeSet()->find(h) != nullptr;
    }
    return given;
}

bool CWebtubeFactory::prepareReportGroups() {
    unsigned nextElement = nextFreeId(*model->getElementSet());
    const double ratio = reportRatio();
    CEntityGroup* parts = model->componentGroup;
    int nextComponent = static_cast<int>(parts->childCount());
    CEntityGroup* report = reportGroup();
    auto& inlets = model->condition.fluidNodeConditions;
    const std::vector<bool> given = headersWithTheirNode();
    for (unsigned h = 1; h < inlets.end(); ++h) {
        auto* part = dynamic_cast<CComponentEntity*>(parts->childAt(h));
        if (part == nullptr) {
            messageSink->println(L"Error : could not find <part>-define of No." +
                                 std::to_wstring(h) + L" slurry header.");
            // The chains of earlier headers stay in the model.
            return false;
        }
        // Header h's part is child h of the component group, and its component is added before the
        // inlet checks. A header slot without an inlet or without its node therefore still gets an
        // empty Report_ component.
        auto* chains = report->addChild(
            std::make_unique<CComponentEntity>(nextComponent++, L"Report_" + part->name));
        if (inlets.find(h) == nullptr) {
            continue;
        }
        if (!given[h]) {
            // A missing node is reported only when the part has targets to draw to.
            if (part->nodeIds->empty()) {
                continue;
            }
            messageSink->println(L"Error : The report tubes of slurry header " +
                                 std::to_wstring(h) + L" in <inlet_node_bc> start at node " +
                                 std::to_wstring(h) +
                                 L", which no line of <node> gives; they are left out.");
            continue;
        }
        for (unsigned k : *part->nodeIds) {
            drawReportChain(h, k, ratio, nextElement, *chains->elementIds);
        }
    }
    return true;
}

bool CWebtubeFactory::buildRodElements(CNodeSet* nodes, CElementSet* elements,
                                       RodBranchList& grooves, RodBranchList& trees,
                                       const std::vector<CMizoHeight>* heights, bool heightsEnabled,
                                       double mainArea) {
    cutGrooves(nodes, grooves, trees);
    if (!divideGrooves(nodes, grooves)) {
        trees.clear();
        grooves.clear();
        return false;
    }
    const CRodCollectElemVisitor::Target target{elements, nodes, roadsComponent(*model),
                                                &model->condition.shapeExtras};
    CRodCollectElemVisitor collect(target, mainArea, sideSupply, heights, heightsEnabled);
    for (const auto& groove : grooves) {
        groove->accept(collect);
    }
    for (const auto& tree : trees) {
        tree->accept(collect);
    }
    trees.clear();
    grooves.clear();
    return true;
}

// Each tree in turn cuts every groove, for trees × grooves visits. A console line comes before
// trees 0, 10, 20 and so on, so 25 trees give three lines.
void CWebtubeFactory::cutGrooves(CNodeSet* nodes, RodBranchList& grooves, RodBranchList& trees) {
    for (std::size_t i = 0; i < trees.size(); ++i) {
        CRodCutVisitor cut(nodes, trees[i].get(), true);
        if (i % 10 == 0) {
            platform::writeConsole("Cutting ( " + std::to_string(i) + " / " +
                                   std::to_string(trees.size()) + " )\n");
        }
        for (const auto& groove : grooves) {
            groove->accept(cut);
        }
    }
}

// The count is taken before the first node is made, so a division the bound refuses leaves
// the node set as the cutting left it.
bool CWebtubeFactory::divideGrooves(CNodeSet* nodes, RodBranchList& grooves) {
    CRodBreakVisitor breaker(nodes, elementDivisionSize);
    const double count = breaker.countNodes(grooves);
    // The negated test refuses a NaN count as well.
    if (!(count <= maxDivisionNodes)) {
        refuseDivision(elementDivisionSize, count);
        return false;
    }
    const auto total = static_cast<unsigned long long>(count);
    // For a total of 2,000,000, a line is posted before the first groove and again once 200,000
    // nodes are made, and so on. One groove can carry the count past several tenths at once, and a
    // final line follows the last groove.
    const bool reported = total >= longDivisionNodes;
    unsigned long long next = 0;
    for (const auto& groove : grooves) {
        if (reported && breaker.madeNodes() >= next) {
            postDivisionProgress(breaker.madeNodes(), total);
            next = breaker.madeNodes() + total / 10;
        }
        groove->accept(breaker);
    }
    if (reported) {
        postDivisionProgress(breaker.madeNodes(), total);
    }
    return true;
}
