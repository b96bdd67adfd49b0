/*
 * Tests the two steps that tie a side map to the centre one. The first builds inspection points on
 * a grid inside the lens where two discs overlap, each point taking the height of the data beneath
 * it. The second fits a plane to the height differences of paired points and adds it to the side
 * map's nodes. The inspection tests use a 21 by 21 plate of nodes and a creator whose settings
 * make discs of radius 5. The fit tests hand fitToCenter point clouds directly, with a model of
 * one quadrilateral as the side map.
 */
#include "support/ConsoleCapture.h"

#include "model/mesh/CBasicElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/values/CAutoFloatValueSet.h"
#include "model/values/CValueSetCollection.h"
#include "surface/CZygModelCreator.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

// One overlap: discs of diameter 10 about (0, 0) and (offset, 0).
void setOverlap(CZygModelCreator& creator) {
    // A diameter of 10 gives discs of radius 5. With an offset of -5 or 5 they overlap in a lens
    // about 5 wide.
    creator.diameter = 10.0;
    creator.inspectionPitch = 1.0;
    creator.inspectionSize = 1.0;
}

// A data group holding one node at every integer point of [-10, 10] x [-10, 10].
std::unique_ptr<CBranchGroup> plateGroup(double z) {
    // 21 by 21 = 441 nodes, ids from 1 row by row, all at height z. The group takes ownership of
    // its node set.
    auto group = std::make_unique<CBranchGroup>(L"notuse");
    CNodeSet* nodes = group->setNodeSet(std::make_unique<CNodeSet>());
    unsigned id = 1;
    for (int y = -10; y <= 10; ++y) {
        for (int x = -10; x <= 10; ++x, ++id) {
            nodes->add(id, CNode(id, x, y, z));
        }
    }
    return group;
}

// An inspection node set and its point cloud over the given points (x, y, z).
struct Cloud {
    CNodeSet nodes;
    CBasicElementSet elements;

    // Node ids start at 0 and equal their slot in the point cloud, which becomes element 0 of the
    // element set.
    explicit Cloud(const std::vector<std::array<double, 3>>& points) {
        CPoints cloud(0);
        cloud.setCount(static_cast<unsigned>(points.size()));
        for (unsigned i = 0; i < points.size(); ++i) {
            nodes.add(i, CNode(i, points[i][0], points[i][1], points[i][2]));
            cloud.setNode(i, i);
        }
        elements.addPoints(0, cloud);
    }
};

// A model of one quadrilateral, its heights "z" (z / 1000) and the map listing it.
struct SideModel {
    CModel model{L"side"};
    CComponentEntity* map = model.componentGroup->addChild(std::make_unique<CComponentEntity>(1));
    CAutoFloatValueSet* heights = new CAutoFloatValueSet(L"z");

    SideModel() {
        model.getValueSetCollection()->add(heights);
        for (unsigned id = 1; id <= 4; ++id) {
            // Nodes at (id, 2 id) with z 1000, which is the height 1 times a factor of 1000. The
            // map lists the one quadrilateral, element 1.
            model.getNodeSet()->add(id, CNode(id, id, 2.0 * id, 1000.0));
            heights->setValue(id, 1.0);
        }
        model.getElementSet()->addQuad(1, CQuad(1, 1, 2, 3, 4));
        map->elementIds->push_back(1);
    }
};

} // namespace

TEST(InspectionPoints, UnsoundGridsAndEmptyDataBuildNothing) {
    // Pitch 1e-4 across a lens some 5 wide needs 50000 steps a side, so the grid passes 4000000
    // points. An offset of 1e300 makes the grid's own span too large. An empty node set leaves no
    // octree to take heights from.
    const struct {
        double pitch;
        double offset;
        bool withData;
        const char* error;
    } cases[] = {
        {0.0, -5.0, true, "Error : \"inspection_pitch\" must be greater than 0.\n"},
        {-1.0, -5.0, true, "Error : \"inspection_pitch\" must be greater than 0.\n"},
        {1e-4, -5.0, true, "Error : the inspection grid would hold more than 4000000 points.\n"},
        {1.0, 1e300, true, "Error : the inspection grid would hold more than 4000000 points.\n"},
        {1.0, -5.0, false, "Error : failure to create octTree.\n"},
    };
    for (const auto& c : cases) {
        CZygModelCreator creator;
        setOverlap(creator);
        creator.inspectionPitch = c.pitch;
        std::unique_ptr<CBranchGroup> data = plateGroup(1.0);
        if (!c.withData) {
            // Removes every node, so that only the octree step can fail.
            data->nodeSet->clear();
        }
        ConsoleCapture console;
        EXPECT_EQ(creator.createInspectionPoints(*data, c.offset, L"g", 0,
                                                 std::make_unique<CComponentEntity>(L"c")),
                  nullptr);
        // The start line is printed before any check, so every refusal follows it.
        EXPECT_EQ(console.text(), std::string("create inspecting point...\n") + c.error);
    }
}

TEST(InspectionPoints, PointsFillTheLensOnlyAndDiscsApartGiveAnEmptyCloud) {
    // Offsets of -5 and 5 overlap. At 10 the discs only touch, no point lies strictly inside both,
    // and the group still comes back, holding an empty cloud.
    for (double offset : {-5.0, 5.0, 10.0}) {
        CZygModelCreator creator;
        setOverlap(creator);
        std::unique_ptr<CBranchGroup> data = plateGroup(2.0);
        ConsoleCapture console;
        const std::unique_ptr<CBranchGroup> group = creator.createInspectionPoints(
            *data, offset, L"g", 0x808080, std::make_unique<CComponentEntity>(L"c"));
        ASSERT_NE(group, nullptr);
        unsigned count = 0;
        group->nodeSet->forEachNode([&](unsigned id, CNode* point) {
            EXPECT_EQ(id, count++);
            EXPECT_LT(std::hypot(point->x, point->y), 5.0);
            EXPECT_LT(std::hypot(point->x - offset, point->y), 5.0);
            EXPECT_EQ(point->z, 2.0);
        });
        auto* cloud = dynamic_cast<CPoints*>(group->elementSet->find(0));
        ASSERT_NE(cloud, nullptr);
        EXPECT_EQ(cloud->count, count);
        EXPECT_EQ(count == 0, offset == 10.0) << offset;
        auto* component = static_cast<CComponentEntity*>(group->childAt(0));
        // The colour passed in becomes the component's colour as given.
        EXPECT_EQ(component->getColor(), 0x808080u);
    }
}

TEST(SideFit, FewerThanThreePairsOffOneLineMoveNothingAndSayWhy) {
    SideModel side;
    CZygModelCreator creator;
    creator.rootGroup = side.model.root.get();
    // All three pairs lie on the line y = x, so they cannot fix a plane.
    Cloud centre({{0, 0, 5}, {1, 1, 6}, {2, 2, 7}});
    Cloud sidePoints({{0, 0, 1}, {1, 1, 1}, {2, 2, 1}});
    ConsoleCapture console;
    creator.fitToCenter(&centre.elements, &centre.nodes, &sidePoints.elements, &sidePoints.nodes,
                        side.map);
    EXPECT_EQ(console.text(), "Error : the inspection points give fewer than three pairs off one "
                              "line; the map is not moved.\n");
    // The side model is left as it was: node z stays 1000 and the height stays 1.
    EXPECT_EQ(side.model.getNodeSet()->find(1)->z, 1000.0);
    double value = 0.0;
    EXPECT_TRUE(side.heights->getValue(1, value));
    EXPECT_EQ(value, 1.0);
}

TEST(SideFit, ZeroHeightFactorMovesTheNodesAndLeavesTheHeights) {
    SideModel side;
    CZygModelCreator creator;
    creator.rootGroup = side.model.root.get();
    // With a factor of 0 the nodes still move by the plane, from 1000 to 1003, while the "z"
    // heights stay at 1.
    creator.magnificationZ = 0.0;
    // The centre lies 3 above the side everywhere: the plane is z + 3.
    Cloud centre({{0, 0, 4}, {1, 0, 4}, {0, 1, 4}, {1, 1, 4}});
    Cloud sidePoints({{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}});
    ConsoleCapture console;
    // The node set's edit stamp must change; that is how views learn to draw the moved nodes
    // again.
    const std::uint64_t drawnUnder = side.model.getNodeSet()->edits.stamp();
    creator.fitToCenter(&centre.elements, &centre.nodes, &sidePoints.elements, &sidePoints.nodes,
                        side.map);
    EXPECT_NE(side.model.getNodeSet()->edits.stamp(), drawnUnder) << "moved in place: drawn again";
    for (unsigned id = 1; id <= 4; ++id) {
        EXPECT_NEAR(side.model.getNodeSet()->find(id)->z, 1003.0, 1e-9) << "moved once: " << id;
        double value = 0.0;
        EXPECT_TRUE(side.heights->getValue(id, value));
        EXPECT_EQ(value, 1.0);
    }
    EXPECT_NE(console.text().find("Correlation Coefficient\n"), std::string::npos);
}
