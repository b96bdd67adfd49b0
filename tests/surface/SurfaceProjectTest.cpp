/*
 * Tests reading a whole project file. A <common> section gives the region, the discs, the
 * inspection grid, the height factor and the smoothing, and the <center>, <left> and <right>
 * entries each name a map with an offset and a colour. The fixture writes three 21 by 11 maps of 1
 * mm pixels into a scratch folder, the side ones holding the centre heights less a known plane.
 * The tests check the joined model, each map's band, the inspection groups and the console lines.
 * They also check that fitSides moves each side map by the least-squares plane computed here from
 * the same pairs. Later tests cover missing or non-finite keys, projects with no readable map, and
 * smoothSeams, which needs a node octree first.
 */
#include "support/ConsoleCapture.h"
#include "surface/ProjectFolder.h"

#include "foundation/CRgb.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/octree/COctTreeBuildVisitor.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/values/CFloatValueSet.h"
#include "surface/CZygModelCreator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

// The centre map's heights; the side maps hold them less a plane (in z units, magnification
// 1000) and a little unevenness, so that the fit has something to find and something left.
double centreHeight(double x, double y) {
    // Heights in map units: a slope of 0.001 per mm in x and 0.002 in y, plus a ripple of 0.003 so
    // that the maps are not one plane.
    return 0.001 * (x + 2 * y) + 0.003 * std::sin(x * 0.9);
}
// The planes are in z units, which are map heights times the factor 1000, so the maps take them
// divided by 1000.
double leftPlane(double x, double y) {
    return 0.5 * x - 1.5 * y + 1.0;
}
double rightPlane(double x, double y) {
    return -0.4 * x + 0.8 * y - 0.5;
}
// At most 0.0002 in map units, 0.2 after the factor. The right map passes row and column swapped,
// so the two sides differ.
double unevenness(int column, int row) {
    return 0.0002 * std::sin(column * 7.0 + row * 3.0);
}

// "Size_X" in mixed case with a trailing comment is still read as 40. The region runs from x -10
// to 30 and y 0 to 10, and a diameter of 20 gives discs of radius 10.
const char* common = "<common>\n"
                     "  Size_X = 40 // the region\n"
                     "size_y = 10\ncenter_x = 10\ncenter_y = 5\ndiameter = 20\nedge_notused = 0\n"
                     "inspection_pitch = 2\ninspection_size = 1\nmagnification_z = 1000\ncut = 1\n"
                     "</common>\n";

// Three maps of 21 x 11 pixels of 1 mm: left shifted by -10, centre, right by +10, in the
// sections' order centre, common, right, left.
struct ProjectFixture : ::testing::Test {
    void SetUp() override {
        // Pixel (c, r) of a map lies at x = c plus the map's offset, so column c of the left map
        // holds the centre height at x = c - 10.
        folder.writeMap("centre.xyz", 21, 11, [](int c, int r) { return centreHeight(c, r); });
        folder.writeMap("left.xyz", 21, 11, [](int c, int r) {
            return centreHeight(c - 10, r) - leftPlane(c - 10, r) / 1000 + unevenness(c, r);
        });
        std::filesystem::create_directories(folder.path / "maps");
        // The right map sits in a subfolder, which the project names with a backslash.
        folder.writeMap("maps/right.xyz", 21, 11, [](int c, int r) {
            return centreHeight(c + 10, r) - rightPlane(c + 10, r) / 1000 + unevenness(r, c);
        });
        project = folder.write("both.zyp", projectText);
    }

    std::unique_ptr<CModel> open() {
        creator.setFileName(project);
        return creator.create();
    }

    // The sections come in the order centre, common, right, left, yet the maps are read left,
    // right, centre.
    const std::string projectText =
        std::string("<center>\nfile = centre.xyz\noffset = 0\ncolor = 00ff00\n</center>\n") +
        common +
        "<right>\nfile = maps\\right.xyz\noffset = 10\ncolor = ff0000\n</right>\n"
        "<left>\nfile = left.xyz\noffset = -10\ncolor = 0000ff\n</left>\n";
    ProjectFolder folder;
    std::wstring project;
    CZygModelCreator creator;
};

std::string narrow(const std::filesystem::path& path) {
    return path.string();
}

// Counts the nodes the set visits; end would give one past the highest id instead.
unsigned registeredNodes(CNodeSet& nodes) {
    unsigned n = 0;
    nodes.forEachNode([&](unsigned, CNode*) { ++n; });
    return n;
}

// x of every node that the component's quadrilaterals use.
std::pair<double, double> xRange(CModel& model, const CComponentEntity& map) {
    // Start values that any x replaces; a map with no quadrilaterals returns them as they are.
    double low = 1e30;
    double high = -1e30;
    for (unsigned id : *map.elementIds) {
        CElement* quad = model.getElementSet()->find(id);
        for (unsigned i = 0; i < 4; ++i) {
            const double x = model.getNodeSet()->find(quad->nodes[i])->x;
            low = std::min(low, x);
            high = std::max(high, x);
        }
    }
    return {low, high};
}

struct Pair {
    double x, y, v, ref;
};

// The coinciding live inspection points of the centre (v) and the side (ref).
std::vector<Pair> livePairs(CComponentEntity& centre, CComponentEntity& side) {
    std::vector<Pair> pairs;
    CNodeSet& c = *centre.getNodeSet();
    side.getNodeSet()->forEachNode([&](unsigned id, CNode* s) {
        const CNode* q = c.find(id);
        if (q != nullptr && (s->flags & CNode::alive) != 0 && (q->flags & CNode::alive) != 0 &&
            q->x == s->x && q->y == s->y) {
            pairs.push_back({q->x, q->y, q->z, s->z});
        }
    });
    return pairs;
}

struct Plane {
    double a, b, c;
    double at(double x, double y) const { return a * x + b * y + c; }
};

double determinant(const double m[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// a x + b y + c fitted to v - ref, by the normal equations and Cramer's rule.
Plane leastSquaresPlane(const std::vector<Pair>& pairs) {
    double m[3][3] = {};
    double r[3] = {};
    for (const Pair& p : pairs) {
        const double row[3] = {p.x, p.y, 1.0};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                m[i][j] += row[i] * row[j];
            }
            r[i] += row[i] * (p.v - p.ref);
        }
    }
    double solved[3];
    for (int k = 0; k < 3; ++k) {
        double a[3][3];
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                a[i][j] = j == k ? r[i] : m[i][j];
            }
        }
        solved[k] = determinant(a) / determinant(m);
    }
    return {solved[0], solved[1], solved[2]};
}

// The covariance of u and w over the square root of the product of their spreads. Both vectors
// must have the same length.
double pearson(const std::vector<double>& u, const std::vector<double>& w) {
    const double n = static_cast<double>(u.size());
    double mu = 0, mw = 0;
    for (std::size_t i = 0; i < u.size(); ++i) {
        mu += u[i] / n;
        mw += w[i] / n;
    }
    double uw = 0, uu = 0, ww = 0;
    for (std::size_t i = 0; i < u.size(); ++i) {
        uw += (u[i] - mu) * (w[i] - mw);
        uu += (u[i] - mu) * (u[i] - mu);
        ww += (w[i] - mw) * (w[i] - mw);
    }
    return uw / std::sqrt(uu * ww);
}

} // namespace

TEST_F(ProjectFixture, JoinsTheThreeMapsCutToTheirBandsWithInspectionPoints) {
    ConsoleCapture console;
    const std::unique_ptr<CModel> model = open();
    ASSERT_NE(model, nullptr);
    // Four start lines in all, one per inspection group: left, right and the centre's two.
    const std::string reading = "create inspecting point...\nDone.\n";
    // <common> has no smoothing keys, so both defaults are announced before any map is read.
    EXPECT_EQ(
        console.text(),
        "\nConfilm : set smoothing_width to 100mm\n\nConfilm : set smoothing_sigma to 1000\n\n\n"
        "Reading \"" +
            narrow(folder.path / "left.xyz") + "\"...\nDone.\n" + reading + "Reading \"" +
            narrow(folder.path / "maps/right.xyz") + "\"...\nDone.\n" + reading + "Reading \"" +
            narrow(folder.path / "centre.xyz") + "\"...\nDone.\n" + reading + reading);
    // The model takes the name of the first map read, the left one.
    EXPECT_EQ(model->name, L"left");
    EXPECT_EQ(creator.sizeX, 40.0);
    EXPECT_EQ(creator.magnificationZ, 1000.0);
    EXPECT_EQ(creator.smoothingWidth, 100.0);
    EXPECT_EQ(creator.smoothingSigma, 1000.0);
    // Each seam lies halfway from the centre 10 toward the side's offset: 10 - 10 / 2 = 5 and 10 +
    // 10 / 2 = 15.
    EXPECT_EQ(creator.leftSeamX, 5.0);
    EXPECT_EQ(creator.rightSeamX, 15.0);
    EXPECT_FLOAT_EQ(creator.resolution, 1.0f);

    // Maps in the order left, right, centre; each kept within its band.
    ASSERT_EQ(model->componentGroup->childCount(), 3u);
    // The child order follows the reads (left, right, centre), while the ids run 1 left, 2 centre,
    // 3 right. The centre shares each seam x, 5 or 15, with a side.
    const struct {
        CComponentEntity* map;
        int id;
        const wchar_t* name;
        COLORREF colour;
        double low, high;
    } maps[] = {{creator.leftMap, 1, L"left", 0x0000FF, -10, 5},
                {creator.rightMap, 3, L"right", 0xFF0000, 15, 30},
                {creator.centerMap, 2, L"centre", 0x00FF00, 5, 15}};
    for (unsigned i = 0; i < 3; ++i) {
        ASSERT_EQ(model->componentGroup->childAt(i), maps[i].map);
        EXPECT_EQ(maps[i].map->id, maps[i].id);
        EXPECT_EQ(maps[i].map->name, maps[i].name);
        EXPECT_EQ(maps[i].map->getColor(), maps[i].colour);
        EXPECT_EQ(xRange(*model, *maps[i].map), std::make_pair(maps[i].low, maps[i].high));
    }
    // Left (x -10 to 5) and right (x 15 to 30) hold 16 columns of 11 rows each and the centre (5
    // to 15) holds 11: 176 + 176 + 121 = 473 nodes. Seam columns appear once in each of two maps.
    EXPECT_EQ(registeredNodes(*model->getNodeSet()), 16u * 11 + 16u * 11 + 11u * 11);

    // The inspection groups under the hidden "inspect", with their darkened colours.
    ASSERT_NE(creator.inspectGroup, nullptr);
    EXPECT_FALSE(creator.inspectGroup->isVisible());
    // Each inspection colour is its map's colour darkened by darkenColor with 170. Each component
    // lists the one point cloud, element 0.
    const struct {
        const wchar_t* name;
        CComponentEntity* component;
        COLORREF colour;
    } groups[] = {{L"left", creator.leftInspection, darkenColor(0x0000FF, 170)},
                  {L"right", creator.rightInspection, darkenColor(0xFF0000, 170)},
                  {L"centre_1", creator.centerLeftInspection, darkenColor(0x00FF00, 170)},
                  {L"centre_3", creator.centerRightInspection, darkenColor(0x00FF00, 170)}};
    ASSERT_EQ(creator.inspectGroup->childCount(), 4u);
    for (unsigned i = 0; i < 4; ++i) {
        auto* group = static_cast<CEntityGroup*>(creator.inspectGroup->childAt(i));
        EXPECT_EQ(group->name, groups[i].name);
        ASSERT_EQ(group->childAt(0), groups[i].component);
        EXPECT_EQ(groups[i].component->getColor(), groups[i].colour);
        EXPECT_EQ(*groups[i].component->elementIds, std::vector<unsigned>{0});
    }
}

TEST_F(ProjectFixture, InspectionPointsLieInTheLensAndAverageTheMapAroundThem) {
    const std::unique_ptr<CModel> model = open();
    ASSERT_NE(model, nullptr);
    CNodeSet& points = *creator.leftInspection->getNodeSet();
    unsigned alive = 0;
    points.forEachNode([&](unsigned, CNode* point) {
        // Strictly inside the centre disc about (10, 5) and the left disc about (0, 5).
        EXPECT_LT(std::hypot(point->x - 10, point->y - 5), 10.0);
        EXPECT_LT(std::hypot(point->x, point->y - 5), 10.0);
        if ((point->flags & CNode::alive) == 0) {
            // Outside the rows 0..10 that were measured: no data, no part in the fit.
            EXPECT_TRUE(point->y < -0.5 || point->y > 10.5) << point->y;
            EXPECT_EQ(point->z, 0.0);
            return;
        }
        ++alive;
        // The left offset is -10, so x maps back to column x + 10. The expected z is that pixel's
        // map height times the factor 1000.
        const int column = static_cast<int>(point->x) + 10;
        const int row = static_cast<int>(point->y);
        const double height =
            centreHeight(point->x, row) - leftPlane(point->x, row) / 1000 + unevenness(column, row);
        EXPECT_NEAR(point->z, height * 1000, 1e-3) << point->x << " " << point->y;
    });
    // At least 11 points must be alive, so that the checks above cannot pass with no live points.
    EXPECT_GT(alive, 10u);
}

// A missing section or key ends the read in a line that names it. So does a key that is no
// finite number, in a line that names its section too: it would place a map nowhere (an
// offset read as 0 lays a side map over the centre one) or leave the smoothing without a
// kernel. No map is read then, and the creator keeps no such value.
TEST_F(ProjectFixture, MissingKeysAndKeysThatAreNoFiniteNumberEndTheReadInALine) {
    struct Case {
        std::string from;
        std::string to;
        std::string console;
    };
    // The lines of the keys read before: the empty line after the region, the defaults.
    const std::string defaults = "\nConfilm : set smoothing_width to 100mm\n\n"
                                 "Confilm : set smoothing_sigma to 1000\n\n";
    // An error raised before the defaults are announced has no defaults before it. A non-finite
    // smoothing key follows only the empty line after the region.
    const Case cases[] = {
        // Two missing keys: only the first is said, and nothing after it.
        {"center_x = 10\ncenter_y = 5\ndiameter = 20\n", "center_y = 5\n",
         "Error : cannot read \"center_x\"\n"},
        {"magnification_z = 1000\n", "", defaults + "Error : cannot read \"magnification_z\"\n"},
        {"cut = 1\n", "", defaults + "Error : cannot read \"cut\"\n"},
        {"</common>\n", "", "Error : cannot find the section <common> ... </common>\n"},
        {"inspection_pitch = 2\n", "inspection_pitch = 1e999\n",
         "Error : \"inspection_pitch\" in <common> is not a finite number.\n"},
        {"magnification_z = 1000\n", "magnification_z = -Inf\n",
         defaults + "Error : \"magnification_z\" in <common> is not a finite number.\n"},
        {"cut = 1\n", "cut = 1\nsmoothing_width = nan\n",
         "\nError : \"smoothing_width\" in <common> is not a finite number.\n"},
        {"cut = 1\n", "cut = 1\nsmoothing_width = 6\nsmoothing_sigma = 1.#INF\n",
         "\nError : \"smoothing_sigma\" in <common> is not a finite number.\n"},
        {"offset = -10\n", "offset = nan\n",
         defaults + "Error : \"offset\" in <left> is not a finite number.\n"},
        {"offset = 10\n", "Offset = -Infinity // far right\n",
         defaults + "Error : \"offset\" in <right> is not a finite number.\n"},
        {"offset = 0\n", "offset = 1e999\n",
         defaults + "Error : \"offset\" in <center> is not a finite number.\n"},
    };
    for (const Case& c : cases) {
        std::string text = projectText;
        // Only the first occurrence is replaced, and each from string matches one line. For
        // example, "offset = 10\n" is the right entry's line, since the left one reads -10.
        text.replace(text.find(c.from), c.from.size(), c.to);
        ConsoleCapture console;
        // The same creator is reused case after case, so the finiteness checks below cover
        // whatever every earlier case left in it.
        creator.setFileName(folder.write("broken.zyp", text));
        EXPECT_EQ(creator.create(), nullptr) << c.to;
        EXPECT_EQ(console.text(), c.console) << c.to;
        for (double kept : {creator.leftOffset, creator.rightOffset, creator.smoothingWidth,
                            creator.smoothingSigma}) {
            EXPECT_TRUE(std::isfinite(kept)) << c.to;
        }
    }
    EXPECT_EQ(creator.sizeX, 40.0) << "keys before the missing one are kept";
}

TEST_F(ProjectFixture, ProjectWithoutMapsOrWithUnreadableOnesMakesNoModelAndKeepsNoPointer) {
    ConsoleCapture console;
    // Only <common> and a left entry whose file does not exist: no map is read, so no nodes exist
    // to build an octree from.
    creator.setFileName(folder.write("none.zyp", std::string(common) +
                                                     "<left>\nfile = gone.xyz\noffset = -10\n"
                                                     "color = 0000ff\n</left>\n"));
    EXPECT_EQ(creator.create(), nullptr);
    EXPECT_EQ(creator.leftMap, nullptr);
    EXPECT_EQ(creator.leftInspection, nullptr);
    EXPECT_EQ(creator.inspectGroup, nullptr);
    const std::string gone = narrow(folder.path / "gone.xyz");
    EXPECT_NE(console.text().find("Reading \"" + gone + "\"...\nError : cannot read the map \"" +
                                  gone + "\": there is no such file.\n"),
              std::string::npos)
        << console.text();
    EXPECT_NE(console.text().find("Error : failure to create octTree.\n"), std::string::npos);
}

TEST_F(ProjectFixture, FitMovesEachSideMapByTheLeastSquaresPlaneOfItsPairs) {
    const std::unique_ptr<CModel> model = open();
    ASSERT_NE(model, nullptr);
    struct Side {
        CComponentEntity* centre;
        CComponentEntity* side;
        CComponentEntity* map;
        const char* header;
        double (*plane)(double, double);
    };
    const Side sides[] = {{creator.centerLeftInspection, creator.leftInspection, creator.leftMap,
                           "Move the left data by Least Square Method.\n", leftPlane},
                          {creator.centerRightInspection, creator.rightInspection, creator.rightMap,
                           "Move the right data by Least Square Method.\n", rightPlane}};
    std::string expected;
    std::vector<std::pair<CNode*, double>> watched; // node, z it must reach
    for (const Side& side : sides) {
        // Side heights are the centre's less the plane, so v - ref gives back the plane plus the
        // unevenness. The fitted slopes must come within 0.05 of the plane's, 0.5 and -1.5 for the
        // left side.
        const std::vector<Pair> pairs = livePairs(*side.centre, *side.side);
        ASSERT_GT(pairs.size(), 3u);
        const Plane plane = leastSquaresPlane(pairs);
        EXPECT_NEAR(plane.a, side.plane(1, 0) - side.plane(0, 0), 0.05);
        EXPECT_NEAR(plane.b, side.plane(0, 1) - side.plane(0, 0), 0.05);
        std::vector<double> v, before, after;
        for (const Pair& p : pairs) {
            v.push_back(p.v);
            before.push_back(p.ref);
            after.push_back(p.ref + plane.at(p.x, p.y));
        }
        char lines[160];
        // Printed to three decimals, the precision at which fitSides' lines must match.
        std::snprintf(lines, sizeof lines,
                      "Correlation Coefficient\n  before : %.3f\n  after  : %.3f\n",
                      pearson(v, before), pearson(v, after));
        expected += side.header + std::string(lines);
        // A node of the side map's first quadrilateral moves by the plane at its place.
        const CElement* quad = model->getElementSet()->find(side.map->elementIds->front());
        CNode* node = model->getNodeSet()->find(quad->nodes[0]);
        // The expected z is the node's present z plus the plane at its x and y.
        watched.emplace_back(node, node->z + plane.at(node->x, node->y));
    }
    ConsoleCapture console;
    creator.fitSides(model.get());
    // The left side is fitted and reported before the right, and nothing else is printed.
    EXPECT_EQ(console.text(), expected);
    EXPECT_EQ(expected.find("nan"), std::string::npos) << expected;
    for (const auto& [node, z] : watched) {
        EXPECT_NEAR(node->z, z, 1e-9);
    }
}

TEST_F(ProjectFixture, FitLeavesAModelThatTheProjectDidNotMakeAlone) {
    const std::unique_ptr<CModel> model = open();
    ASSERT_NE(model, nullptr);
    CModel other(L"other");
    ConsoleCapture console;
    // Neither a model this creator did not make nor a null model is fitted: the output starts with
    // an error and contains no "Move" line.
    creator.fitSides(&other);
    creator.fitSides(nullptr);
    EXPECT_EQ(console.text().substr(0, 8), "Error : ");
    EXPECT_EQ(console.text().find("Move"), std::string::npos);
}

TEST_F(ProjectFixture, SmoothingWorksAcrossBothSeamsOnceTheNodesHaveTheirOctree) {
    const std::unique_ptr<CModel> model = open();
    ASSERT_NE(model, nullptr);
    creator.smoothingWidth = 6.0;
    creator.smoothingSigma = 4.0;
    CNodeSet& nodes = *model->getNodeSet();
    std::vector<double> before;
    nodes.forEachNode([&](unsigned, CNode* node) { before.push_back(node->z); });
    // Without an octree on the node set the call still returns true, but no height changes.
    ASSERT_TRUE(creator.smoothSeams(*model));
    std::vector<double> unsorted;
    nodes.forEachNode([&](unsigned, CNode* node) { unsorted.push_back(node->z); });
    EXPECT_EQ(unsorted, before) << "no octree, no smoothing";

    COctTreeBuildVisitor().buildNodeOctTree(&nodes);
    ASSERT_TRUE(creator.smoothSeams(*model));
    auto* heights = static_cast<CFloatValueSet*>(model->findValueSet(L"z"));
    std::size_t i = 0;
    unsigned changed = 0;
    nodes.forEachNode([&](unsigned id, CNode* node) {
        const double z0 = before[i++];
        if (node->z == z0) {
            return;
        }
        ++changed;
        // Only the three nodes on either side of a seam (x 5 or 15) change.
        EXPECT_LE(std::min(std::abs(node->x - 5.0), std::abs(node->x - 15.0)), 3.0) << node->x;
        double value = 0.0;
        heights->getValue(id, value);
        // The "z" value set follows each changed node, at z / 1000.
        EXPECT_NEAR(value, node->z / 1000.0, 1e-12);
    });
    EXPECT_GT(changed, 0u);

    // A pixel size of 0 makes smoothSeams refuse with an error.
    creator.resolution = 0.0f;
    ConsoleCapture console;
    EXPECT_FALSE(creator.smoothSeams(*model));
    EXPECT_EQ(console.text().substr(0, 8), "Error : ");
}

// The left map with 30 "No Data" pixels just left of its seam (x 3 to 5): smoothing gives them
// no height, so the pixels that have one stay as many, and those pixels keep the marker.
TEST_F(ProjectFixture, SmoothingLeavesTheCountOfPixelsWithHeightsUnchanged) {
    // Rows 0 to 9 of columns 13 to 15 make 3 * 10 = 30 pixels without a height, all inside the
    // left band.
    folder.writeMap("left.xyz", 21, 11, [](int c, int r) {
        return c >= 13 && c <= 15 && r < 10 ? std::nan("") : centreHeight(c - 10, r);
    });
    const std::unique_ptr<CModel> model = open();
    ASSERT_NE(model, nullptr);
    creator.smoothingWidth = 6.0;
    creator.smoothingSigma = 4.0;
    COctTreeBuildVisitor().buildNodeOctTree(model->getNodeSet());
    auto* heights = static_cast<CFloatValueSet*>(model->findValueSet(L"z"));
    // The ids whose "z" value exists and is not NaN, in the order the node set visits them.
    const auto measured = [&] {
        std::vector<unsigned> ids;
        model->getNodeSet()->forEachNode([&](unsigned id, CNode*) {
            double value = 0.0;
            if (heights->getValue(id, value) && !std::isnan(value)) {
                ids.push_back(id);
            }
        });
        return ids;
    };
    const std::vector<unsigned> before = measured();
    // The centre and right maps have heights everywhere, so exactly the 30 gaps lack one.
    ASSERT_EQ(registeredNodes(*model->getNodeSet()) - before.size(), 30u);
    ASSERT_TRUE(creator.smoothSeams(*model));
    EXPECT_EQ(measured(), before);
}
