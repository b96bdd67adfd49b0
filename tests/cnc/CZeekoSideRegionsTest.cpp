/*
 * Checks how the model creator cuts the band along each side of a 200 by 100 rectangle into
 * per-division regions, for the rate kind (buildRateRegions) and the plane kind
 * (buildPlaneRegions, setBandBoxes). The helpers fill every side the same way, sum each side's
 * region triangle areas by the division id stored in partId, and ask a side which division holds a
 * point. The tests compare band areas with the rectangle less its inner rectangle, and check
 * corner diagonal splits, rate growth across divisions and the continuity of the plane roof.
 */
#include "cnc/CZeekoModelCreator.h"
#include "cnc/CZeekoProcessItem.h"
#include "model/mesh/CElement.h"
#include "numerics/CGeometryTool.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Bounds are x0, y0, x1, y1, so the rectangle is 200 wide and 100 high; every expected area and
// coordinate below is derived from these numbers.
const ZeekoRectangle rectangle{-100.0, -50.0, 100.0, 50.0};

// Every side enabled with the given widths (innermost first), increases and first rate.
void setSides(CZeekoProcessItem& item, std::vector<double> widths, std::vector<double> increases,
              double rate) {
    // Each side takes its edge from rectangle.at(s); increases must hold at least as many entries
    // as widths, and widths may not exceed the divisions a side holds.
    for (int s = 0; s < CZeekoProcessItem::sideCount; ++s) {
        CZeekoProcessSide& side = item.sides[s];
        side.enabled = true;
        side.edge = rectangle.at(s);
        side.divisionCount = static_cast<int>(widths.size());
        for (std::size_t k = 0; k < widths.size(); ++k) {
            side.divisions[k].width = widths[k];
            side.divisions[k].increase = increases[k];
        }
        // Only division 0 gets the rate; a test that needs another rate sets it on the side
        // afterwards.
        side.divisions[0].rateBySource = rate;
    }
}

// Area of the side's region triangles per division.
std::map<int, double> areas(CZeekoProcessSide& side) {
    // The key is the element's partId, which holds its division index; the map is ordered, so
    // rbegin gives the highest division present. All three nodes must be found in regionNodes, and
    // z is ignored.
    std::map<int, double> out;
    side.regionElements.forEachElement([&](unsigned, CElement* e) {
        const CNode* a = side.regionNodes.find(e->nodes[0]);
        const CNode* b = side.regionNodes.find(e->nodes[1]);
        const CNode* c = side.regionNodes.find(e->nodes[2]);
        out[e->partId] +=
            CGeometryTool::triangleArea({a->x, a->y, 0}, {b->x, b->y, 0}, {c->x, c->y, 0});
    });
    return out;
}

double total(const std::map<int, double>& byDivision) {
    double sum = 0.0;
    for (const auto& [k, area] : byDivision) {
        sum += area;
    }
    return sum;
}

// The area of all region triangles of the item's four sides.
double bandsArea(CZeekoProcessItem& item) {
    double sum = 0.0;
    for (CZeekoProcessSide& side : item.sides) {
        sum += total(areas(side));
    }
    return sum;
}

// findDivision reports whether the point lies in any region of this side; -1 means it lies in
// none.
int divisionAt(CZeekoProcessSide& side, double x, double y) {
    int k = -1;
    return side.findDivision({x, y, 0.0}, k) ? k : -1;
}

} // namespace

// With width 20 the left, right and bottom edges move in by 20 (-80, -30, 80), while the disabled
// top stays at 50. The plane rises from 0 at the inner line to 2 at the outer edge, which is 20
// times the increase 0.1; at x = 90, midway across the right band, it gives 1.
TEST(CZeekoSideRegions, BandBoxesAndDivisionZeroPlanes) {
    CZeekoProcessItem item("<lift>", "</lift>");
    setSides(item, {20.0}, {0.1}, 0.0);
    item.sides[topSide].enabled = false;
    const ZeekoRectangle inner = CZeekoModelCreator::setBandBoxes(item, rectangle);
    EXPECT_EQ(inner.x0, -80.0);
    EXPECT_EQ(inner.y0, -30.0);
    EXPECT_EQ(inner.x1, 80.0);
    EXPECT_EQ(inner.y1, 50.0) << "a disabled side keeps its edge";
    const double* left = item.sides[leftSide].regionBox;
    EXPECT_EQ((std::vector<double>{left[0], left[1], left[2], left[3]}),
              (std::vector<double>{-100.0, -50.0, -80.0, 50.0}));
    const double* right = item.sides[rightSide].regionBox;
    EXPECT_EQ((std::vector<double>{right[0], right[1], right[2], right[3]}),
              (std::vector<double>{80.0, -50.0, 100.0, 50.0}));
    EXPECT_NEAR(item.sides[leftSide].divisions[0].plane.zAt(-100.0, 7.0), 2.0, 1e-12);
    EXPECT_NEAR(item.sides[bottomSide].divisions[0].plane.zAt(3.0, -50.0), 2.0, 1e-12);
    EXPECT_NEAR(item.sides[rightSide].divisions[0].plane.zAt(90.0, 7.0), 1.0, 1e-12);
    EXPECT_NEAR(item.sides[leftSide].divisions[0].plane.zAt(-80.0, 7.0), 0.0, 1e-12);
}

TEST(CZeekoSideRegions, RateKindStripsAndDiagonalCornersCoverTheBands) {
    for (const std::vector<double>& widths :
         {std::vector<double>{20.0, 10.0}, std::vector<double>{30.0, 20.0, 10.0}}) {
        CZeekoProcessItem item("<feed>", "</feed>");
        setSides(item, widths, std::vector<double>(widths.size(), 0.0), 0.01);
        CZeekoModelCreator creator(L"");
        creator.buildRateRegions(item, rectangle);
        const double w = widths[0];
        // Worked for w = 20: 20000 - 160 * 60 = 10400. The inner rectangle is bounded by the
        // widest division only, so the smaller widths add no area.
        EXPECT_NEAR(bandsArea(item), 200.0 * 100.0 - (200.0 - 2 * w) * (100.0 - 2 * w), 1e-9);
        // The left band: its strip of 2w less than the height, and half of each corner.
        const std::map<int, double> left = areas(item.sides[leftSide]);
        EXPECT_NEAR(total(left), w * (100.0 - 2 * w) + w * w, 1e-9);
        const double thickness = widths[0] - widths[1];
        // For widths 20, 10: thickness 10, so 10 * 60 + 10 * 10 = 700. For widths 30, 20, 10: 10 *
        // 40 + 100 = 500.
        EXPECT_NEAR(left.at(0), thickness * (100.0 - 2 * w) + thickness * thickness, 1e-9)
            << "division 0: its strip and a half square of its thickness in each corner";
        EXPECT_EQ(item.sides[leftSide].divisions[0].innerCoordinate, -100.0 + widths[0]);
        EXPECT_EQ(item.sides[topSide].divisions[1].innerCoordinate, 50.0 - widths[1]);
    }
}

TEST(CZeekoSideRegions, RateKindCornerIsSplitOnItsDiagonal) {
    CZeekoProcessItem item("<feed>", "</feed>");
    setSides(item, {20.0, 10.0}, {0.0, 0.0}, 0.01);
    CZeekoModelCreator creator(L"");
    creator.buildRateRegions(item, rectangle);
    CZeekoProcessSide& left = item.sides[leftSide];
    CZeekoProcessSide& bottom = item.sides[bottomSide];
    // The left divisions are x in [-100, -90] (division 1) and [-90, -80] (division 0). The
    // bottom-left corner square is split on the line y = x + 50: at x = -95 that line is at -45,
    // so y = -35 lies on the left side's part, in division 1.
    EXPECT_EQ(divisionAt(left, -95.0, -35.0), 1);
    EXPECT_EQ(divisionAt(left, -85.0, -32.0), 0);
    EXPECT_EQ(divisionAt(bottom, -95.0, -35.0), -1) << "above the diagonal is the left side's";
    // At x = -85 the diagonal is at y = -35, so both points go to the bottom side; y = -48 falls
    // in its outer strip (division 1) and y = -38 in its inner strip (division 0).
    EXPECT_EQ(divisionAt(bottom, -85.0, -48.0), 1);
    EXPECT_EQ(divisionAt(bottom, -85.0, -38.0), 0);
    EXPECT_EQ(divisionAt(left, -95.0, 0.0), 1);
    EXPECT_EQ(divisionAt(left, -70.0, 0.0), -1);

    // Without its neighbour a side's corner is not split and has no pieces.
    CZeekoProcessItem lone("<feed>", "</feed>");
    setSides(lone, {20.0}, {0.0}, 0.01);
    lone.sides[bottomSide].enabled = false;
    lone.sides[topSide].enabled = false;
    creator.buildRateRegions(lone, rectangle);
    // With top and bottom disabled the left band is the full 20 by 100 strip, 2000, and a point at
    // the corner stays in its single division.
    EXPECT_NEAR(total(areas(lone.sides[leftSide])), 20.0 * 100.0, 1e-9);
    EXPECT_EQ(divisionAt(lone.sides[leftSide], -95.0, -49.0), 0);
}

TEST(CZeekoSideRegions, RateTermGrowsTheValueByTheRatesOnTheWay) {
    CZeekoProcessItem item("<feed>", "</feed>");
    setSides(item, {20.0, 10.0}, {0.0, 0.0}, 0.01);
    item.sides[leftSide].divisions[1].rateBySource = 0.02;
    CZeekoModelCreator creator(L"");
    creator.buildRateRegions(item, rectangle);
    const CZeekoProcessSide& left = item.sides[leftSide];
    // 5 beyond division 1's inner line at x = -90, after the whole of division 0.
    EXPECT_NEAR(left.rateTerm(1, -95.0, -35.0, 100.0), 100.0 * (1 + 10 * 0.01 + 5 * 0.02), 1e-9);
    // Division 0's inner line is x = -80, so x = -85 is 5 beyond it: 100 * 1.05. The growth is a
    // sum of distance times rate, not compounded.
    EXPECT_NEAR(left.rateTerm(0, -85.0, 0.0, 100.0), 100.0 * (1 + 5 * 0.01), 1e-9);
}

TEST(CZeekoSideRegions, PlaneKindRoofIsContinuousAndCoversTheBands) {
    for (const std::vector<double>& widths :
         {std::vector<double>{20.0, 10.0}, std::vector<double>{30.0, 20.0, 10.0}}) {
        CZeekoProcessItem item("<lift>", "</lift>");
        setSides(item, widths, {0.1, 0.2, 0.3}, 0.0);
        CZeekoModelCreator creator(L"");
        creator.buildPlaneRegions(item, rectangle);
        const double w = widths[0];
        EXPECT_NEAR(bandsArea(item), 200.0 * 100.0 - (200.0 - 2 * w) * (100.0 - 2 * w), 1e-9);
        CZeekoProcessSide& left = item.sides[leftSide];
        // The left side is the priority side: its boundaries lie at its own widths.
        for (std::size_t k = 0; k + 1 < widths.size(); ++k) {
            // Division k spans from -100 + widths[k] inward to -100 + widths[k + 1] outward, so
            // with widths 20, 10 division 0 ends at -90, where division 1 starts.
            EXPECT_NEAR(left.divisions[k].outerCoordinate, -100.0 + widths[k + 1], 1e-9);
            const double x = left.divisions[k].outerCoordinate;
            EXPECT_NEAR(left.divisions[k].plane.zAt(x, 0.0),
                        left.divisions[k + 1].plane.zAt(x, 0.0), 1e-9)
                << "the roof has no step at the boundary of division " << k;
        }
        // Equal widths and increases on all sides: the ridges run along the corner diagonals.
        EXPECT_EQ(divisionAt(left, -99.0, -45.0), static_cast<int>(widths.size()) - 1);
        EXPECT_EQ(divisionAt(item.sides[bottomSide], -99.0, -45.0), -1);
        EXPECT_EQ(divisionAt(item.sides[bottomSide], -95.0, -49.0),
                  static_cast<int>(widths.size()) - 1);
        // Each division is 10 thick in both cases, so the rise is the sum of 10 times each
        // increase: 3.0 for two divisions and 6.0 for three.
        EXPECT_NEAR(left.divisions[widths.size() - 1].accumulatedRise,
                    widths.size() == 2 ? 10 * 0.1 + 10 * 0.2 : 10 * 0.1 + 10 * 0.2 + 10 * 0.3,
                    1e-9);
    }
}

TEST(CZeekoSideRegions, PlaneKindStopsAtNoPriorityAndBeforeDivisionHundred) {
    CZeekoProcessItem none("<lift>", "</lift>");
    setSides(none, {20.0}, {0.1}, 0.0);
    // With noSide as the first priority no side gets any region element.
    none.prioritySide[0] = noSide;
    CZeekoModelCreator creator(L"");
    creator.buildPlaneRegions(none, rectangle);
    for (CZeekoProcessSide& side : none.sides) {
        EXPECT_EQ(side.regionElements.end(), 0u);
    }

    CZeekoProcessItem full("<lift>", "</lift>");
    std::vector<double> widths;
    for (int k = 0; k < CZeekoProcessSide::maxDivisions; ++k) {
        widths.push_back(40.0 - 0.4 * k);
    }
    setSides(full, widths, std::vector<double>(widths.size(), 0.01), 0.0);
    creator.buildPlaneRegions(full, rectangle);
    const std::map<int, double> left = areas(full.sides[leftSide]);
    // With as many divisions as a side holds, each 0.4 thinner than the one before, the left
    // side's highest division present is 99.
    EXPECT_EQ(left.rbegin()->first, 99);
}
