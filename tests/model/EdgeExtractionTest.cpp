#include "model/mesh/CBasicElementSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/visitors/CExtractEdgeVisitor.h"
#include "support/Own.h"

#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Edge = std::pair<unsigned, unsigned>;

// A root group owning the elements, with one component per id list.
struct Model {
    CBranchGroup root{L"Root"};
    CBasicElementSet* elements = new CBasicElementSet;

    Model() { root.setElementSet(own(elements)); }
    CComponentEntity* component(std::vector<unsigned> ids) {
        auto* c = new CComponentEntity(static_cast<int>(root.childCount()) + 1, L"part");
        *c->elementIds = std::move(ids);
        root.addChild(own(c));
        return c;
    }
    // Runs one extraction and adds the group it makes, as the application does.
    CBranchGroup* extract() {
        CExtractEdgeVisitor visitor;
        root.accept(visitor);
        CBranchGroup* group = root.addChild(visitor.makeEdgeGroup());
        return group;
    }
};

std::vector<Edge> rodsOf(const CBranchGroup* group) {
    std::vector<Edge> rods;
    auto* component = static_cast<const CComponentEntity*>(group->childAt(0));
    for (unsigned id : *component->elementIds) {
        const CElement* rod = group->elementSet->find(id);
        EXPECT_NE(rod, nullptr) << id;
        if (rod != nullptr) {
            EXPECT_EQ(rod->id, id);
            rods.emplace_back(rod->nodes[0], rod->nodes[1]);
        }
    }
    return rods;
}

TEST(CExtractEdgeVisitor, OneQuadGivesItsFourEdgesInKeyOrderInAnEdgeGroup) {
    Model m;
    m.elements->addQuad(1, CQuad(1, 1, 2, 3, 4));
    m.component({1});
    const CBranchGroup* group = m.extract();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->name, L"/EDGE/");
    EXPECT_EQ(group->nodeSet, nullptr);
    ASSERT_EQ(group->childCount(), 1u);
    auto* component = static_cast<const CComponentEntity*>(group->childAt(0));
    EXPECT_EQ(component->name, L"/EDGE/");
    EXPECT_FALSE(component->lit);
    EXPECT_EQ(*component->elementIds, (std::vector<unsigned>{1, 2, 3, 4}));
    EXPECT_EQ(rodsOf(group), (std::vector<Edge>{{1, 2}, {1, 4}, {2, 3}, {3, 4}}));
}

TEST(CExtractEdgeVisitor, APlateKeepsItsBoundaryAndAClosedSurfaceGivesNothing) {
    Model plate; // 2 x 2 quads over nodes 1-9, row by row
    plate.elements->addQuad(1, CQuad(1, 1, 2, 5, 4));
    plate.elements->addQuad(2, CQuad(2, 2, 3, 6, 5));
    plate.elements->addQuad(3, CQuad(3, 4, 5, 8, 7));
    plate.elements->addQuad(4, CQuad(4, 5, 6, 9, 8));
    plate.component({1, 2, 3, 4});
    const CBranchGroup* edges = plate.extract();
    ASSERT_NE(edges, nullptr);
    EXPECT_EQ(rodsOf(edges),
              (std::vector<Edge>{{1, 2}, {1, 4}, {2, 3}, {3, 6}, {4, 7}, {6, 9}, {7, 8}, {8, 9}}));

    Model cube; // the six faces over corners 1-4 (bottom) and 5-8 (top)
    const unsigned faces[6][4] = {{1, 4, 3, 2}, {5, 6, 7, 8}, {1, 2, 6, 5},
                                  {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}};
    for (unsigned f = 0; f < 6; ++f) {
        const unsigned* q = faces[f];
        cube.elements->addQuad(f + 1, CQuad(f + 1, q[0], q[1], q[2], q[3]));
    }
    cube.component({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(cube.extract(), nullptr);
    EXPECT_EQ(cube.root.childCount(), 1u) << "the model is left as it was";
}

TEST(CExtractEdgeVisitor, EachComponentGivesItsOwnBoundary) {
    Model m;
    m.elements->addTria(1, CTria(1, 1, 2, 3));
    m.elements->addTria(2, CTria(2, 2, 4, 3));
    m.elements->addTria(3, CTria(3, 3, 4, 5));
    m.elements->addHexa(4, CHexa(4, 1, 2, 3, 4, 5, 6, 7, 8));
    m.component({1, 2}); // shares (2, 3) inside: the outer four remain
    m.component({3});    // meets the first along (3, 4): that line is a rod for both
    m.component({4, 4}); // listed twice: every edge has two users
    m.component({1})->setVisible(false);
    m.component({99}); // a missing element is passed over
    const CBranchGroup* group = m.extract();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(rodsOf(group),
              (std::vector<Edge>{{1, 2}, {1, 3}, {2, 4}, {3, 4}, {3, 4}, {3, 5}, {4, 5}}));
}

TEST(CExtractEdgeVisitor, ASecondExtractionAlsoFindsTheFirstGroupsRods) {
    Model m;
    m.elements->addTria(1, CTria(1, 1, 2, 3));
    m.component({1});
    ASSERT_NE(m.extract(), nullptr);
    const CBranchGroup* second = m.extract();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(rodsOf(second), (std::vector<Edge>{{1, 2}, {1, 3}, {2, 3}, {1, 2}, {1, 3}, {2, 3}}));

    CExtractEdgeVisitor unused; // the rods of a visitor whose group was never made go with it
    m.root.accept(unused);
    EXPECT_NE(unused.resultSet(), nullptr);
}

} // namespace
