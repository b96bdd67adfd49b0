/*
 * Builds a fixed network that takes nothing from the pads, getover or window: a slurry room of 72
 * directions and 5 rings round a centre node at the origin, a ring road with four spokes, and
 * grooves in four quarter-turns. Grooves and trees then go to buildRodElements, with the area of a
 * main tube of diameter 42 as the base of every ratio. One Counters value carries the next node,
 * element and component ids through the steps. The steps must run in buildDesign's order, because
 * buildRingAndSpokes finds the room's ring nodes by arithmetic on the centre's id.
 */
#include "slurry/CWebtubeFactoryTesk.h"

#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "slurry/NextFreeId.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;
constexpr double mainTubeDiameter = 42.0;
constexpr double roomRadius = 50.0;
constexpr unsigned directions = 72;
constexpr unsigned radialSegments = 5;
constexpr double radialStep = roomRadius / radialSegments;
constexpr double roomWidth = 20.0;
constexpr double roomHeight = 5.0;
constexpr unsigned spokeEvery = 18;
constexpr double trunkRadius = 180.0;
constexpr double padRadius = 540.0;
constexpr double spokeWidth = 5.0;
constexpr double spokeHeight = 2.0;
constexpr double groovePitch = 4.5;
constexpr double firstIntercept = 9.0;
// 540 / 4.5 = 120 lines per quarter.
constexpr auto grooveLines = static_cast<unsigned>(padRadius / groovePitch);
// The design clips at 18.5 degrees, a little beyond the grooves' own slope of 18.43.
constexpr double clipAngle = 0.32288591161895097;
// roomRadius / 3: below it, the end (3c, 0) lies inside the room, and so does the whole segment.
constexpr double smallestIntercept = 16.66666666667;
constexpr double grooveSize = 1.5;
constexpr double innerEndGap = 0.05;
constexpr int roadsComponentId = 1000;

// The crossings of y = c - x / 3 with the circle of radius r, larger x first.
struct Roots {
    double largeX, largeY, smallX, smallY;
};

// Putting y = c − x/3 into x² + y² = r² gives (10/9)x² − (2c/3)x + c² − r² = 0. For example, c =
// 30 and r = 50 give the larger root x ≈ 48.0, y ≈ 14.0.
Roots circleRoots(double c, double r) {
    const double a = 1.0 + 1.0 / 9.0;
    const double s = std::sqrt(c * c / 9.0 - a * (c * c - r * r));
    const double large = (c / 3.0 + s) / a;
    const double small = (c / 3.0 - s) / a;
    return {large, c - large / 3.0, small, c - small / 3.0};
}

} // namespace

// π/4 · 42² ≈ 1385.4.
double CWebtubeFactoryTesk::mainArea() {
    return pi / 4.0 * mainTubeDiameter * mainTubeDiameter;
}

unsigned CWebtubeFactoryTesk::addNode(Counters& counters, double x, double y) {
    const unsigned id = counters.nextNode++;
    model->getNodeSet()->add(id, CNode(id, x, y, 0.0));
    return id;
}

void CWebtubeFactoryTesk::addRoomTube(unsigned id, unsigned from, unsigned to, double ratio) {
    model->getElementSet()->addRod(id, CRod(id, from, to));
    CShapeExtra section;
    section.id = id;
    section.value1 = roomWidth;
    section.value2 = roomHeight;
    section.value3 = ratio;
    section.shapeType = 1;
    model->condition.shapeExtras.add(id, section);
}

// Element ids run in blocks of nine per direction: five radial rods, then four cross rods to
// the next direction. The last direction's cross rods are bent back onto direction 0.
unsigned CWebtubeFactoryTesk::buildSlurryRoom(Counters& counters) {
    const unsigned centre = addNode(counters, 0.0, 0.0);
    auto* room = reportGroup()->addChild(std::make_unique<CComponentEntity>(
        counters.componentId++, L"Slurry_Room", CComponentEntity::tubePart));
    const double ratio = roomWidth * roomHeight / mainArea();
    for (unsigned j = 0; j < directions; ++j) {
        const double angle = j * 2.0 * pi / directions;
        const unsigned e0 = counters.nextElement;
        unsigned previous = centre;
        for (unsigned k = 0; k < radialSegments; ++k) {
            const double r = (k + 1) * radialStep;
            const unsigned node = addNode(counters, r * std::cos(angle), r * std::sin(angle));
            addRoomTube(counters.nextElement, previous, node, ratio);
            if (k + 1 == radialSegments) {
                room->elementIds->push_back(counters.nextElement);
            } else {
                addRoomTube(e0 + radialSegments + k, node, node + radialSegments, 1.0);
            }
            ++counters.nextElement;
            previous = node;
        }
        // The inner loop left nextElement at E+5; this moves past the cross ids to E+9.
        counters.nextElement += radialSegments - 1;
    }
    // Until this loop, the last direction's cross rods end on node + 5, an id past the room; they
    // are turned onto ring i of direction 0.
    for (unsigned i = 0; i + 1 < radialSegments; ++i) {
        CElement* cross = model->getElementSet()->find(counters.nextElement - 4 + i);
        cross->nodes[1] = centre + 1 + i;
    }
    return centre;
}

void CWebtubeFactoryTesk::buildRingAndSpokes(Counters& counters, unsigned centre,
                                             RodBranchList& trees) {
    auto* trunk = reportGroup()->addChild(std::make_unique<CComponentEntity>(
        counters.componentId, L"Trunk", CComponentEntity::tubePart));
    auto* wideRoad = reportGroup()->addChild(std::make_unique<CComponentEntity>(
        counters.componentId + 1, L"wide_road", CComponentEntity::tubePart));
    counters.componentId += 2;
    for (unsigned i = 1; i <= directions; ++i) {
        // from is the outer ring node of direction i − 1. Spokes leave directions 0, 18, 36 and
        // 54, at 0, 90, 180 and 270 degrees, going to radius 180 in Trunk and then to 540 in
        // wide_road.
        const unsigned from = centre + radialSegments * i;
        const unsigned to = i == directions ? centre + radialSegments : from + radialSegments;
        trees.push_back(std::make_unique<CRodBranch>(rodRoad, from, to, roomWidth, roomHeight));
        if ((i - 1) % spokeEvery != 0) {
            continue;
        }
        const double angle = ((i - 1) / spokeEvery) * 90.0 * pi / 180.0;
        const unsigned s1 =
            addNode(counters, trunkRadius * std::cos(angle), trunkRadius * std::sin(angle));
        trees.push_back(
            std::make_unique<CRodBranch>(rodRoad, from, s1, spokeWidth, spokeHeight, trunk));
        const unsigned s2 =
            addNode(counters, padRadius * std::cos(angle), padRadius * std::sin(angle));
        trees.push_back(
            std::make_unique<CRodBranch>(rodRoad, s1, s2, spokeWidth, spokeHeight, wideRoad));
    }
}

// Pieces of y = c − x/3 by intercept c: below 50 the piece from (3c, 0) to the room circle; up to
// ≈ 52.7 the two pieces outside the room; up to ≈ 180.7 the whole line. Up to 540 the piece from
// (0, c) to the pad circle, then up to ≈ 569.4 the chord inside the pad; only these last two are
// outer.
std::vector<CWebtubeFactoryTesk::Segment> CWebtubeFactoryTesk::grooveSegments(double c) {
    const double rin = roomRadius;
    const double rout = padRadius;
    if (c < smallestIntercept) {
        return {};
    }
    if (c < rin) {
        const Roots in = circleRoots(c, rin);
        return {{3.0 * c, 0.0, in.largeX, in.largeY, false}};
    }
    if (c < rin / std::cos(clipAngle)) {
        const Roots in = circleRoots(c, rin);
        return {{0.0, c, in.smallX, in.smallY - innerEndGap, false},
                {in.largeX, in.largeY, 3.0 * c, 0.0, false}};
    }
    if (c < std::tan(clipAngle) * rout) {
        return {{0.0, c, 3.0 * c, 0.0, false}};
    }
    if (c < rout) {
        const Roots out = circleRoots(c, rout);
        return {{0.0, c, out.largeX, out.largeY, true}};
    }
    if (c < rout / std::cos(clipAngle)) {
        const Roots out = circleRoots(c, rout);
        return {{out.largeX, out.largeY, out.smallX, out.smallY, true}};
    }
    return {};
}

void CWebtubeFactoryTesk::buildGrooves(Counters& counters, RodBranchList& grooves) {
    auto* mizo = reportGroup()->addChild(std::make_unique<CComponentEntity>(
        counters.componentId++, L"Mizo", CComponentEntity::tubePart));
    auto* roads = model->componentGroup->addChild(
        std::make_unique<CComponentEntity>(roadsComponentId, L"yoko_mizo"));
    // Intercepts 9, ≈ 13.74, ≈ 18.49, ...; the first two fall below smallestIntercept and give no
    // segment.
    const double interceptStep = std::sqrt(22.5);
    for (unsigned q = 0; q < 4; ++q) {
        const double phi = q * 90.0 * pi / 180.0;
        const double cosPhi = std::cos(phi);
        const double sinPhi = std::sin(phi);
        for (unsigned u = 0; u < grooveLines; ++u) {
            for (const Segment& s : grooveSegments(firstIntercept + u * interceptStep)) {
                // Each end is turned q quarter-turns about the origin; outer segments go to Mizo
                // and the rest to yoko_mizo.
                const unsigned a =
                    addNode(counters, s.x1 * cosPhi - s.y1 * sinPhi, s.y1 * cosPhi + s.x1 * sinPhi);
                const unsigned b =
                    addNode(counters, s.x2 * cosPhi - s.y2 * sinPhi, s.y2 * cosPhi + s.x2 * sinPhi);
                grooves.push_back(std::make_unique<CRodBranch>(rodGroove, a, b, grooveSize,
                                                               grooveSize, s.outer ? mizo : roads));
            }
        }
    }
}

bool CWebtubeFactoryTesk::buildElements(RodBranchList& trees, CPolishPad&, CPolishPad&,
                                        const CMizoGetover&,
                                        const std::vector<CMizoHeight>& heights,
                                        bool heightsEnabled, CCuttingWindow&) {
    return buildDesign(trees, heights, heightsEnabled);
}

bool CWebtubeFactoryTesk::buildDesign(RodBranchList& trees, const std::vector<CMizoHeight>& heights,
                                      bool heightsEnabled) {
    // Component ids start at 2; node and element ids start at the first free ones.
    Counters counters{nextFreeId(*model->getNodeSet()), nextFreeId(*model->getElementSet()), 2};
    const unsigned centre = buildSlurryRoom(counters);
    buildRingAndSpokes(counters, centre, trees);
    RodBranchList grooves;
    buildGrooves(counters, grooves);
    return buildRodElements(model->getNodeSet(), model->getElementSet(), grooves, trees, &heights,
                            heightsEnabled, mainArea());
}
