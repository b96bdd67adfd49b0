/*
 * Checks that CVisualVectorElem turns a vector value set into arrow geometry over the component
 * tree. It makes one arrow component per source component, even an empty one, and puts an arrow on
 * every step-th element that has a vector. Arrow nodes and elements are numbered from 0, and each
 * head is turned to follow its shaft. The Flow fixture lays triangles out along x and fills the
 * "flow" parts, and option() packs the name, scale, pixel size and step that build takes.
 */
#include "view/CVisualVectorElem.h"
#include "model/mesh/CElement.h"
#include "model/mesh/CElementSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/values/CVectorValueSet.h"
#include "support/Own.h"
#include "view/ContourFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Triangles 1..n, triangle i with its centroid at (i, 0, 0), and a vector value set
// "flow" per element whose x, y and z parts the tests fill.
struct Flow : ContourFixture {
    // Triangle i uses nodes 3i, 3i+1 and 3i+2 at x = i-1, i+1 and i, with y = -1, -1 and 2. For i
    // = 2 the centroid is ((1+3+2)/3, (-1-1+2)/3) = (2, 0). node() also gives each node a per-node
    // value of 0.
    explicit Flow(unsigned n) {
        for (unsigned i = 1; i <= n; ++i) {
            node(3 * i, i - 1.0, -1.0, 0);
            node(3 * i + 1, i + 1.0, -1.0, 0);
            node(3 * i + 2, i, 2.0, 0);
            elements->addTria(i, CTria(i, 3 * i, 3 * i + 1, 3 * i + 2));
        }
        // The vector set is tied to its three float parts, and the collection holds both the
        // vector and all three parts.
        vectors->xComponent = x;
        vectors->yComponent = y;
        vectors->zComponent = z;
        sets->add(vectors);
        sets->add(x);
        sets->add(y);
        sets->add(z);
    }
    // Writes one element's vector across the three part sets; the first test relies on a zero
    // vector counting as no vector.
    void set(unsigned id, double vx, double vy, double vz) {
        x->setValue(id, vx);
        y->setValue(id, vy);
        z->setValue(id, vz);
    }

    CVectorValueSet* vectors = new CVectorValueSet(L"flow");
    CAutoFloatValueSet* x = new CAutoFloatValueSet(L"fx");
    CAutoFloatValueSet* y = new CAutoFloatValueSet(L"fy");
    CAutoFloatValueSet* z = new CAutoFloatValueSet(L"fz");
};

CVisualVectorOption option(double scale, double pixel, int step) {
    return {L"flow", scale, pixel, step};
}

// Dereferences the lookup unchecked, so the id must be one that build created.
const CNode& nodeOf(CVisualVectorElem& arrows, unsigned id) {
    return *arrows.getNodeSet()->find(id);
}

// With 120 elements and step 50 the candidates are 1, 51 and 101. Element 51 has a zero vector, so
// the second arrow lands on 101. Each arrow takes four nodes and two elements numbered from 0, so
// two arrows leave nextNodeId at 8 and nextElementId at 4.
TEST(CVisualVectorElem, GivesEveryStepThElementWithAVectorAnArrow) {
    Flow flow(120);
    std::vector<unsigned> all;
    for (unsigned i = 1; i <= 120; ++i) {
        all.push_back(i);
        flow.set(i, 1, 0, 0);
    }
    *flow.part(L"Plate", {})->elementIds = all;
    flow.part(L"Empty", {});
    flow.set(51, 0, 0, 0); // a candidate without a vector moves the next one 50 further
    CVisualVectorElem arrows(L"flow");
    // A null root builds nothing and reports false.
    ASSERT_FALSE(arrows.build(nullptr, option(1, 1, 50)));
    ASSERT_TRUE(arrows.build(&flow.root, option(1, 1, 50)));
    ASSERT_EQ(arrows.childCount(), 2u) << "one arrow component per source, empty ones too";
    const auto* plate = static_cast<CComponentEntity*>(arrows.childAt(0));
    EXPECT_EQ(*plate->elementIds, (std::vector<unsigned>{0, 1, 2, 3}));
    EXPECT_TRUE(static_cast<CComponentEntity*>(arrows.childAt(1))->elementIds->empty());
    // Node 0 is the first arrow's base and node 4 the second's, each at its element's centroid x.
    EXPECT_DOUBLE_EQ(nodeOf(arrows, 0).x, 1.0) << "element 1's centroid";
    EXPECT_DOUBLE_EQ(nodeOf(arrows, 4).x, 101.0) << "element 101, not 51";
    EXPECT_EQ(arrows.nextNodeId, 8u);
    EXPECT_EQ(arrows.nextElementId, 4u);
    EXPECT_EQ(plate->getElementSet()->find(0)->code(), 2u);
    EXPECT_EQ(plate->getElementSet()->find(1)->code(), 3u);
}

// An imported grid numbers its own nodes and elements from 1: the model's vectors are not its.
TEST(CVisualVectorElem, LeavesOutComponentsOfOtherSets) {
    Flow flow(1);
    flow.set(1, 1, 0, 0);
    flow.part(L"Plate", {1});
    // The grid group owns separate node and element sets, and its element 1 reuses the id of the
    // plate's element that has a vector.
    auto* grid = flow.root.addChild(std::make_unique<CBranchGroup>(L"grid"));
    grid->setNodeSet(std::make_unique<CNodeSet>());
    grid->setElementSet(std::make_unique<CBasicElementSet>());
    for (unsigned id : {3u, 4u, 5u})
        grid->getNodeSet()->add(id, CNode(id, id, 1.0, 0.0));
    grid->getElementSet()->addTria(1, CTria(1, 3, 4, 5));
    grid->addChild(std::make_unique<CComponentEntity>(L"grid"))->elementIds->push_back(1);
    CVisualVectorElem arrows(L"flow");
    // Step 1 makes every element with a vector a candidate. Only the plate's element gets an arrow
    // (two elements), and the grid's arrow component stays empty.
    ASSERT_TRUE(arrows.build(&flow.root, option(1, 1, 1)));
    ASSERT_EQ(arrows.childCount(), 2u);
    EXPECT_EQ(static_cast<CComponentEntity*>(arrows.childAt(0))->elementIds->size(), 2u);
    EXPECT_TRUE(static_cast<CComponentEntity*>(arrows.childAt(1))->elementIds->empty());
}

TEST(CVisualVectorElem, TurnsTheHeadIntoTheShaftsDirection) {
    struct Case {
        const char* what;
        double vx, vy, vz;
        double h1x, h1y, h2x, h2y; // head corners relative to the tip, in pixels
    };
    const Case cases[] = {
        {"along +x keeps the template", 10, 0, 0, -3, 1, -3, -1},
        {"along +y lies in the x-y plane", 0, 10, 0, -1, -3, 1, -3},
        {"along -x turns half about z", -10, 0, 0, 3, -1, 3, 1},
        {"a 1.5-pixel shaft gets half a head", 0.15, 0, 0, -1.5, 0.5, -1.5, -0.5},
    };
    for (const Case& c : cases) {
        Flow flow(1);
        flow.set(1, c.vx, c.vy, c.vz);
        flow.part(L"P", {1});
        CVisualVectorElem arrows(L"flow");
        // Pixel size 0.1 and scale 1 make a 10-unit vector a 100-pixel shaft, and dividing each
        // head corner's offset from tip node 1 by 0.1 gives that offset in pixels. A 0.15 vector
        // is a 1.5-pixel shaft, and its corners come out at half the template's (-3, ±1).
        arrows.build(&flow.root, option(1, 0.1, 1));
        const CNode& tip = nodeOf(arrows, 1);
        EXPECT_NEAR((nodeOf(arrows, 2).x - tip.x) / 0.1, c.h1x, 1e-9) << c.what;
        EXPECT_NEAR((nodeOf(arrows, 2).y - tip.y) / 0.1, c.h1y, 1e-9) << c.what;
        EXPECT_NEAR((nodeOf(arrows, 3).x - tip.x) / 0.1, c.h2x, 1e-9) << c.what;
        EXPECT_NEAR((nodeOf(arrows, 3).y - tip.y) / 0.1, c.h2y, 1e-9) << c.what;
        // Every case's turned head must keep a finite z.
        EXPECT_TRUE(std::isfinite(nodeOf(arrows, 3).z)) << c.what;
        const CElement* head = arrows.getElementSet()->find(1);
        ASSERT_NE(head, nullptr);
        // Element 1 is the head, and its first node is the tip, node 1.
        EXPECT_EQ(head->nodes[0], 1u);
    }
}

} // namespace
