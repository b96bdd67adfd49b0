#include "model/values/CRuler.h"
#include "model/values/CVectorValueSet.h"
#include "support/RecordingSink.h"
#include "view/CElementalContour.h"
#include "view/CGradualContour.h"
#include "view/ContourFixture.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

struct SinkGuard {
    SinkGuard() : previous(messageSink) { messageSink = &sink; }
    ~SinkGuard() { messageSink = previous; }
    RecordingSink sink;
    CPostMessage* previous;
};

std::vector<unsigned> levelIds(const CContour& contour, unsigned level) {
    const auto* component = dynamic_cast<const CComponentEntity*>(contour.childAt(level));
    return component != nullptr ? *component->elementIds : std::vector<unsigned>{};
}

// Quads 1 to 4 with element values 1, 9, 5 and a NaN; quad 5 has no value.
struct ElementPlate : ContourFixture {
    ElementPlate() {
        for (unsigned id = 1; id <= 10; ++id) {
            node(id, id, 0, 0.5);
        }
        for (unsigned id = 1; id <= 5; ++id) {
            elements->addQuad(id, CQuad(id, 1, 2, 3, 4));
        }
        elementValues->setValue(1, 1.0);
        elementValues->setValue(2, 9.0);
        elementValues->setValue(3, 5.0);
        elementValues->setValue(4, std::numeric_limits<double>::quiet_NaN());
    }
};

TEST(CContour, UpdateTakesTheValueSetByTitleAndPostsItsStatistics) {
    SinkGuard guard;
    ElementPlate plate;
    CComponentEntity* all = plate.part(L"Plate", {1, 2, 3, 5, 99, 2});
    CRuler ruler(L"HEAT", L"", CValueSet::perElement);
    CElementalContour contour(L"Contour[Plate]", {all}, &ruler);
    contour.update(&ruler);
    EXPECT_TRUE(ruler.active);
    EXPECT_EQ(ruler.title, L"Heat") << "spelled as the value set spells it";
    EXPECT_EQ(ruler.min, 1.0);
    EXPECT_EQ(ruler.max, 9.0);
    EXPECT_EQ(contour.getSourceGroup(), plate.components);
    EXPECT_EQ(guard.sink.pane,
              L"\n\nHeat\nAve: 5.00000   Max: 9.00000   Min: 1.00000   PV: 8.00000");
    ASSERT_EQ(contour.childCount(), 20u);
    for (unsigned i = 0; i < 20; ++i) {
        const auto* level = dynamic_cast<const CComponentEntity*>(contour.childAt(i));
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->name, std::to_wstring(i));
        EXPECT_EQ(level->getColor(), ruler.levels[i].color);
        EXPECT_EQ(level->getSecondColor(), ruler.levels[i].color);
        EXPECT_TRUE(level->lit);
        EXPECT_FALSE(level->listed);
    }
    EXPECT_EQ(levelIds(contour, 0), (std::vector<unsigned>{1}));
    EXPECT_EQ(levelIds(contour, 19), (std::vector<unsigned>{2, 2})) << "listed twice, kept twice";
    EXPECT_EQ(levelIds(contour, 10), (std::vector<unsigned>{3}));
    contour.update(&ruler);
    EXPECT_EQ(contour.childCount(), 20u) << "an update rebuilds the same children";
}

TEST(CContour, ElementWhoseValueIsNotANumberLandsInLevelZero) {
    ElementPlate plate;
    CComponentEntity* part = plate.part(L"Plate", {1, 2, 4});
    CRuler ruler(L"Heat", L"", CValueSet::perElement);
    CElementalContour contour(L"c", {part}, &ruler);
    contour.update(&ruler);
    EXPECT_EQ(levelIds(contour, 0), (std::vector<unsigned>{1, 4}));
}

TEST(CContour, StopsWithoutChildrenWhenSomethingIsMissing) {
    SinkGuard guard;
    ElementPlate plate;
    auto* vectors = new CVectorValueSet(L"Flow");
    plate.sets->add(vectors);
    CComponentEntity* part = plate.part(L"Plate", {1});
    CRuler unknown(L"Nothing", L"", 1);
    CRuler vector(L"Flow", L"", 1);
    for (CRuler* ruler : {&unknown, &vector}) {
        CElementalContour contour(L"c", {part}, ruler);
        contour.update(ruler);
        EXPECT_EQ(contour.childCount(), 0u);
    }
    EXPECT_EQ(guard.sink.pane, L"") << "a missing value set is not reported";
    CElementalContour orphan(L"c", {part}, nullptr);
    orphan.update(nullptr);
    EXPECT_EQ(guard.sink.pane, L"\nCannot find ruler object.");
    CElementalContour empty(L"c", {}, &unknown);
    empty.update(&unknown);
    EXPECT_EQ(empty.getSourceGroup(), nullptr);
}

// A bout file's first value set may be a vector: its contour takes the x component.
TEST(CContour, AVectorIsColouredByItsXComponent) {
    ElementPlate plate;
    auto* vectors = new CVectorValueSet(L"Flow");
    auto x = std::make_unique<CAutoFloatValueSet>(L"Flow-x");
    x->location = CValueSet::perElement;
    x->setValue(1, 1.0);
    x->setValue(2, 9.0);
    x->setValue(3, 5.0);
    vectors->adoptComponent(CVectorValueSet::selectX, std::move(x));
    plate.sets->add(vectors);
    CComponentEntity* part = plate.part(L"Plate", {1, 2, 3});
    CRuler ruler(L"Flow", L"", CValueSet::perElement);
    CElementalContour contour(L"c", {part}, &ruler);
    contour.update(&ruler);
    ASSERT_EQ(contour.childCount(), 20u);
    EXPECT_EQ(ruler.max, 9.0);
    EXPECT_EQ(levelIds(contour, 19), (std::vector<unsigned>{2}));
}

TEST(CGradualContour, ColoursEveryNodeOfTheSetAndListsTheSourcesElements) {
    ContourFixture plate;
    plate.node(1, 0, 0, 1.0);
    plate.node(2, 1, 0, 9.0);
    plate.node(3, 1, 1, std::numeric_limits<double>::quiet_NaN());
    plate.node(4, 0, 1, 1.0);
    plate.node(5, 5, 5, 5.0);
    plate.elements->addTria(1, CTria(1, 1, 2, 3));
    plate.elements->addTria(2, CTria(2, 1, 3, 4));
    CComponentEntity* a = plate.part(L"A", {1});
    CComponentEntity* b = plate.part(L"B", {2, 1});
    CRuler ruler(L"Stress", L"", CValueSet::perNode);
    CGradualContour contour(L"c", {a, nullptr, b}, &ruler);
    EXPECT_EQ(contour.getNodeColors(), nullptr);
    contour.update(&ruler);
    ASSERT_EQ(contour.childCount(), 1u);
    const auto* faces = dynamic_cast<const CComponentEntity*>(contour.childAt(0));
    EXPECT_EQ(faces->name, L"Contour");
    EXPECT_FALSE(faces->lit);
    EXPECT_FALSE(faces->listed);
    EXPECT_EQ(*faces->elementIds, (std::vector<unsigned>{1, 2, 1}));
    EXPECT_EQ(faces->getNodeSet(), plate.nodes);
    EXPECT_EQ(faces->getElementSet(), plate.elements);
    const CMultiListArray<float, 4>* colors = contour.getNodeColors();
    ASSERT_NE(colors, nullptr);
    struct Expected {
        unsigned node;
        float r, g, b;
    };
    const Expected expected[] = {{1, 0, 0, 1}, {2, 1, 0, 0}, {3, 0, 0, 1}};
    for (const Expected& e : expected) {
        const auto* list = colors->find(e.node);
        ASSERT_NE(list, nullptr) << e.node;
        ASSERT_EQ(list->count(), 4u);
        EXPECT_EQ(list->at(0), e.r) << e.node;
        EXPECT_EQ(list->at(1), e.g) << e.node;
        EXPECT_EQ(list->at(2), e.b) << e.node;
        EXPECT_EQ(list->at(3), 1.0F);
    }
    EXPECT_NE(colors->find(5), nullptr) << "a node of no source is coloured too";
    ruler.clamp = false;
    ruler.autoRange = false;
    plate.nodeValues->setValue(5, 100.0);
    contour.update(&ruler);
    EXPECT_EQ(contour.getNodeColors()->find(5), nullptr) << "outside the fixed range, unclamped";
    EXPECT_NE(contour.getNodeColors()->find(1), nullptr);
}

} // namespace
