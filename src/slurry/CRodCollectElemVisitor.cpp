/*
 * Builds the tube elements of a rod tree. visitBranch visits each leaf of a branch in order, and
 * visitLeaf adds a rod and its section record and stores the rod's id on the leaf. The branch's
 * component receives only the element of the last leaf. With side supply, the supply node of a
 * nozzle branch is compared against the ends of every rod made; after all leaves it is moved onto
 * the nearest end, and the branch's rods then use the supply node there. The fields current and
 * rodMade carry the branch into the visits and the outcome of each leaf back to visitBranch.
 */
#include "slurry/CRodCollectElemVisitor.h"

#include "model/conditions/CBCItem.h"
#include "model/conditions/CConditionSet.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CComponentEntity.h"
#include "numerics/CGeometryTool.h"
#include "slurry/CMizoHeight.h"
#include "slurry/NextFreeId.h"

#include <limits>

CRodCollectElemVisitor::CRodCollectElemVisitor(const Target& target, double mainArea,
                                               bool sideSupply,
                                               const std::vector<CMizoHeight>* heights,
                                               bool heightsEnabled)
    : target(target), mainArea(mainArea), sideSupply(sideSupply), heights(heights),
      heightsEnabled(heightsEnabled) {}

void CRodCollectElemVisitor::visitBranch(CRodBranch* branch) {
    current = branch;
    // best starts at the largest double, so the first end measured always wins.
    double best = std::numeric_limits<double>::max();
    unsigned nearest = 0;
    const CNode* supply =
        branch->kind == rodNozzle ? target.nodes->find(branch->supplyNode) : nullptr;
    const bool joining = sideSupply && supply != nullptr;
    const std::size_t n = branch->leaves.size();
    for (std::size_t i = 0; i < n; ++i) {
        CRodLeaf* leaf = branch->leafAt(i);
        leaf->accept(*this);
        // Only the ends of leaves that got a rod are candidates; if none did, nearest stays 0.
        if (joining && rodMade) {
            for (unsigned end : {leaf->startNode, leaf->endNode}) {
                const CNode* node = target.nodes->find(end);
                const double d =
                    CGeometryTool::distanceSquared2D(node->x, node->y, supply->x, supply->y);
                if (d < best) {
                    best = d;
                    nearest = end;
                }
            }
        }
        // Only the last leaf's element goes on the component's list, and only when its element id
        // is nonzero.
        if (i + 1 == n && leaf->elementId != 0 && branch->component != nullptr) {
            branch->component->elementIds->push_back(leaf->elementId);
        }
    }
    if (joining) {
        joinSupply(branch, nearest);
    }
}

void CRodCollectElemVisitor::joinSupply(CRodBranch* branch, unsigned nearest) {
    CNode* supply = target.nodes->find(branch->supplyNode);
    // The supply node and the rods' ends change in place: what was drawn from them is drawn
    // again.
    target.nodes->edits.touch();
    target.elements->edits.touch();
    // The supply node takes the x and y of the end; its z is left as it was.
    if (const CNode* end = target.nodes->find(nearest)) {
        supply->x = end->x;
        supply->y = end->y;
    }
    for (const auto& leaf : branch->leaves) {
        CElement* rod = leaf->elementId != 0 ? target.elements->find(leaf->elementId) : nullptr;
        if (rod == nullptr) {
            continue;
        }
        // Every rod of the branch that uses the nearest end now uses the supply node instead.
        for (unsigned j = 0; j < rod->nodeCount(); ++j) {
            if (rod->nodes[j] == nearest) {
                rod->nodes[j] = branch->supplyNode;
            }
        }
    }
}

bool CRodCollectElemVisitor::opensIntoNothing(const CRodLeaf& leaf) const {
    if (!leaf.openStart && !leaf.openEnd) {
        return false;
    }
    const auto touches = [&leaf](unsigned node) {
        return leaf.startNode == node || leaf.endNode == node;
    };
    // With neither branch end hit, touching either end drops the leaf. With one end hit, only the
    // other end counts. With both hit, nothing is dropped.
    if (!current->startHit && !current->endHit) {
        return touches(current->startNode) || touches(current->endNode);
    }
    if (!current->startHit) {
        return touches(current->startNode);
    }
    if (!current->endHit) {
        return touches(current->endNode);
    }
    return false;
}

double CRodCollectElemVisitor::leafHeight(const CRodLeaf& leaf, double midX, double midY) const {
    double h = current->height;
    if (heights != nullptr && heightsEnabled && leaf.kind != rodNozzle && leaf.kind != rodGetover) {
        for (const CMizoHeight& entry : *heights) {
            if (entry.isInside(midX, midY)) {
                // The first entry whose radius holds the midpoint lowers the tube by 2 minus its
                // height: a branch height of 5 and an entry of 1.5 give 4.5.
                h = current->height - (2.0 - entry.height);
                break;
            }
        }
    }
    // A getover leaf always takes its branch's profile, whatever the table says.
    if (leaf.kind == rodGetover) {
        h = current->profileHeight(midX, midY);
    }
    return h;
}

void CRodCollectElemVisitor::visitLeaf(CRodLeaf* leaf) {
    rodMade = false;
    // The id is taken before the checks; a dropped leaf keeps its elementId and leaves rodMade
    // false.
    const unsigned id = nextFreeId(*target.elements);
    if (opensIntoNothing(*leaf)) {
        return;
    }
    const CNode* a = target.nodes->find(leaf->startNode);
    const CNode* b = target.nodes->find(leaf->endNode);
    if (a == nullptr || b == nullptr) {
        return;
    }
    target.elements->addRod(id, CRod(id, leaf->startNode, leaf->endNode));
    leaf->elementId = id;
    if (leaf->kind == rodRoad || leaf->kind == rodGroove) {
        target.roads->elementIds->push_back(id);
    }
    // The height is read at the midpoint of the leaf in x and y.
    const double h = leafHeight(*leaf, (a->x + b->x) / 2.0, (a->y + b->y) / 2.0);
    CShapeExtra section;
    section.id = id;
    section.value1 = current->width;
    section.value2 = h;
    // value3 is width times height over mainArea: 2 × 3 / 12 = 0.5.
    section.value3 = current->width * h / mainArea;
    section.shapeType = 1;
    target.sections->add(id, section);
    rodMade = true;
}
