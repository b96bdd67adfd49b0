/*
 * Builds the network from the condition file's own data: the cutting window's corners, a nozzle
 * over each part node, both pads' grooves clipped to the window's bounds, and getover chords round
 * each part node. Each building helper reads nextFreeId when it starts and makes nodes through
 * addNode, so it begins from the node set as earlier helpers left it. buildNetwork goes on to
 * buildRodElements only with a usable header area.
 */
#include "slurry/CWebtubeFactoryFalmet.h"

#include "foundation/CPostMessage.h"
#include "foundation/CStringList.h"
#include "foundation/CTextFileReader.h"
#include "foundation/NumberField.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "numerics/CGeometryTool.h"
#include "platform/Console.h"
#include "slurry/CCuttingWindow.h"
#include "slurry/CMizoHeight.h"
#include "slurry/NextFreeId.h"
#include "slurry/SectionTable.h"

#include <cmath>

namespace {

constexpr float clipTolerance = 0.001f;
constexpr double headerAreaScale = 1000000.0;
// More chords than this around one node can only come of a pitch that makes no sense.
constexpr double maxChords = 1.0e6;

// Points on the edges count as inside.
bool insideRect(double x, double y, const float rect[4]) {
    return x >= rect[0] && x <= rect[2] && y >= rect[3] && y <= rect[1];
}

} // namespace

bool CWebtubeFactoryFalmet::read(CTextFileReader* reader, CCuttingWindow* window) {
    CStringList section;
    if (!reader->readSection("<cutting_window>", "</cutting_window>", &section)) {
        return false;
    }
    // A bad angle is only reported; the corners are still read.
    if (!section.getFiniteDouble("angle", window->angle)) {
        platform::writeConsole("Error : could not read angle in <cutting_window>.\n");
    }
    CStringTable table;
    if (!readSectionTable(section, "<cutting_window>", "</cutting_window>", table)) {
        return false;
    }
    // Corner ids count from 1 over the rows that parse, so a skipped row leaves no gap.
    unsigned nextCorner = 1;
    for (std::int32_t row = 0; row < table.getRowCount(); ++row) {
        std::string x, y;
        if (!table.getCell(row, 0, x) || !table.getCell(row, 1, y)) {
            messageSink->println(L"Error : failure to read <cutting window>.");
            continue;
        }
        double cx = 0.0, cy = 0.0;
        const bool finiteX = parseFiniteReal(x, cx);
        // y is parsed only when x parsed; the message names x's cell first if it failed.
        if (!finiteX || !parseFiniteReal(y, cy)) {
            messageSink->println(L"Error : failure to read <cutting window>. " +
                                 nonFiniteRowText(row, finiteX ? y : x) + L".");
            continue;
        }
        window->nodes.add(nextCorner, CNode(nextCorner, cx, cy, 0.0));
        ++nextCorner;
    }
    // Only a successful read rewinds the reader; a failure returns where the reader stopped.
    reader->rewind();
    return true;
}

void CWebtubeFactoryFalmet::forEachPartNode(
    const std::function<void(unsigned id, const CNode& node)>& f) {
    CEntityGroup* parts = model->componentGroup;
    CNodeSet* nodes = model->getNodeSet();
    // Child 0 is not visited; children that are not component entities, and listed ids with no
    // node, are skipped.
    for (unsigned i = 1; i < parts->childCount(); ++i) {
        auto* part = dynamic_cast<CComponentEntity*>(parts->childAt(i));
        if (part == nullptr) {
            continue;
        }
        for (unsigned k : *part->nodeIds) {
            if (const CNode* node = nodes->find(k)) {
                // A copy is passed because the callbacks add nodes to the set the found node lies
                // in.
                f(k, CNode(*node));
            }
        }
    }
}

unsigned CWebtubeFactoryFalmet::addNode(unsigned& nextNode, double x, double y) {
    const unsigned id = nextNode++;
    model->getNodeSet()->add(id, CNode(id, x, y, 0.0));
    return id;
}

// Without side supply the nozzle passes through the part's node; with it, the node is joined
// later onto the nearest end of the nozzle.
bool CWebtubeFactoryFalmet::buildTrees(RodBranchList& trees) {
    // Each nozzle is the diagonal of a square of side d around the part node: nozzleSize 4 and
    // node (10,10) give d = 5, with ends (7.5,7.5) and (12.5,12.5). Without side supply the leaf
    // is split at the part node. Always true.
    const double d = nozzleSize + 1.0;
    unsigned nextNode = nextFreeId(*model->getNodeSet());
    forEachPartNode([&](unsigned k, const CNode& p) {
        const unsigned a = addNode(nextNode, p.x - d / 2.0, p.y - d / 2.0);
        const unsigned b = addNode(nextNode, p.x + d / 2.0, p.y + d / 2.0);
        auto nozzle = std::make_unique<CRodBranch>(rodNozzle, a, b, d, d);
        nozzle->supplyNode = k;
        if (!sideSupply) {
            nozzle->leafAt(0)->endNode = k;
            nozzle->addLeaf(k, b);
        }
        trees.push_back(std::move(nozzle));
    });
    return true;
}

void CWebtubeFactoryFalmet::clipGrooves(const std::vector<Groove>& grooves, const float rect[4],
                                        int kind, RodBranchList& out) {
    unsigned nextNode = nextFreeId(*model->getNodeSet());
    for (const Groove& g : grooves) {
        double x1 = g.x1, y1 = g.y1, x2 = g.x2, y2 = g.y2;
        Point2<float> crossing[2];
        const int n = CGeometryTool::intersectSegmentRect2D(
            {static_cast<float>(x1), static_cast<float>(y1)},
            {static_cast<float>(x2), static_cast<float>(y2)}, rect[0], rect[3], rect[2], rect[1],
            crossing, clipTolerance);
        // No crossing with the start outside drops the groove; no crossing with the start inside
        // keeps it whole.
        if (n == 0 && !insideRect(x1, y1, rect)) {
            continue;
        }
        // One crossing moves the start when it lies outside, and otherwise the end. For example,
        // with x from -100 to 100, (-150,0)–(50,0) becomes (-100,0)–(50,0). Two crossings replace
        // both ends.
        if (n == 1 && !insideRect(x1, y1, rect)) {
            x1 = crossing[0].x;
            y1 = crossing[0].y;
        } else if (n == 1) {
            x2 = crossing[0].x;
            y2 = crossing[0].y;
        } else if (n == 2) {
            x1 = crossing[0].x;
            y1 = crossing[0].y;
            x2 = crossing[1].x;
            y2 = crossing[1].y;
        }
        // Every kept groove gets two new nodes, so grooves whose ends meet share no node here.
        const unsigned a = addNode(nextNode, x1, y1);
        const unsigned b = addNode(nextNode, x2, y2);
        auto branch = std::make_unique<CRodBranch>(kind, a, b, g.width, g.height);
        branch->leafAt(0)->openStart = g.openStart;
        branch->leafAt(0)->openEnd = g.openEnd;
        out.push_back(std::move(branch));
    }
}

// Each chord's depth follows the Gaussian profile around its node.
void CWebtubeFactoryFalmet::addGetoverChords(const CMizoGetover& getover, RodBranchList& trees) {
    if (!getover.enabled) {
        return;
    }
    // The negated test also refuses a NaN pitch; no node is made before this check.
    if (!(getover.pitch > 0.0) || !std::isfinite(getover.areaSize) ||
        getover.areaSize / getover.pitch > maxChords) {
        platform::writeConsole("Warnning : pitch in <mizo_getover> must be above 0 and give a "
                               "countable number of chords; getover chords are skipped.\n");
        return;
    }
    unsigned nextNode = nextFreeId(*model->getNodeSet());
    const double half = getover.areaSize / 2.0;
    const double q = getover.areaSize * getover.areaSize / 4.0;
    // On each side, chord j stands at dx = pitch/2 + j·pitch while dx ≤ areaSize/2, spanning y ±
    // sqrt(areaSize²/4 − dx²). areaSize 10 and pitch 4 give one chord per side, at dx 2 with
    // half-length ≈ 4.58. A negative areaSize gives none.
    forEachPartNode([&](unsigned, const CNode& p) {
        for (double side : {1.0, -1.0}) {
            for (unsigned j = 0;; ++j) {
                const double dx = getover.pitch / 2.0 + j * getover.pitch;
                if (!(dx <= half)) {
                    break;
                }
                const double h = std::sqrt(q - dx * dx);
                const unsigned a = addNode(nextNode, p.x + side * dx, p.y - h);
                const unsigned b = addNode(nextNode, p.x + side * dx, p.y + h);
                auto chord =
                    std::make_unique<CRodBranch>(rodGetover, a, b, getover.width, getover.height);
                chord->setProfile(p.x, p.y, half);
                // With both ends open, a chord that no cut reaches is dropped.
                chord->leafAt(0)->openStart = true;
                chord->leafAt(0)->openEnd = true;
                trees.push_back(std::move(chord));
            }
        }
    });
}

double CWebtubeFactoryFalmet::headerArea() const {
    auto& inlets = model->condition.fluidNodeConditions;
    const CBCFluidNode* header = inlets.end() > 1 ? inlets.find(1) : nullptr;
    // 0 when the inlet ids stop at 0 or there is no inlet 1.
    return header != nullptr ? header->values[3] * headerAreaScale : 0.0;
}

bool CWebtubeFactoryFalmet::buildNetwork(RodBranchList& trees, const std::vector<Groove>& pad1,
                                         const std::vector<Groove>& pad2,
                                         const CMizoGetover& getover,
                                         const std::vector<CMizoHeight>& heights,
                                         bool heightsEnabled, CCuttingWindow& window) {
    platform::writeConsole("**** Build Elements...");
    float rect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    getWindowBounds(window, rect);
    RodBranchList grooves;
    // Pad 1's grooves are the ones cut and divided; pad 2's grooves and the chords join the
    // nozzles as cutters.
    clipGrooves(pad1, rect, rodGroove, grooves);
    clipGrooves(pad2, rect, rodRoad, trees);
    addGetoverChords(getover, trees);
    const double mainArea = headerArea();
    // Every section ratio divides by the main area: without a header there is none.
    if (!(mainArea != 0.0 && std::isfinite(mainArea))) {
        platform::writeConsole("\nError : no slurry header in <inlet_node_bc> gives the main "
                               "tube's area; no tube is built.\n");
        trees.clear();
        return false;
    }
    if (!buildRodElements(model->getNodeSet(), model->getElementSet(), grooves, trees, &heights,
                          heightsEnabled, mainArea)) {
        return false;
    }
    platform::writeConsole("Done.\n");
    return true;
}
