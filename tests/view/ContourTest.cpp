/*
 * Checks how contours sort elements into levels and colour nodes from the value set the ruler
 * names. Each update rebuilds the children: for the elemental kind, twenty level components plus,
 * when some element has no value, a last plain component in the source's look. The smooth kind
 * gives one face component plus per-node RGBA colours. The fixtures set a plate beside a grid with
 * its own node and element sets, and a sink guard captures the statistics and messages an update
 * posts.
 */
#include "foundation/MissingValue.h"
#include "model/values/CRuler.h"
#include "model/values/CVectorValueSet.h"
#include "support/RecordingSink.h"
#include "view/CElementalContour.h"
#include "view/CGradualContour.h"
#include "view/CSeparatedContour.h"
#include "view/ContourFixture.h"

#include <bit>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

struct SinkGuard {
    // Routes messages to a recording sink for the guard's lifetime and puts the earlier sink back
    // on destruction, so the guard must outlive every check of sink.pane.
    SinkGuard() : previous(messageSink) { messageSink = &sink; }
    ~SinkGuard() { messageSink = previous; }
    RecordingSink sink;
    CPostMessage* previous;
};

// Gives the ids of one child, or an empty list if that child is not a component.
std::vector<unsigned> levelIds(const CContour& contour, unsigned level) {
    const auto* component = dynamic_cast<const CComponentEntity*>(contour.childAt(level));
    return component != nullptr ? *component->elementIds : std::vector<unsigned>{};
}

// A NaN that is a value, not the missing mark: it has a payload.
const double computedNaN = std::bit_cast<double>(0x7FF8000000000001ULL);

// Quads 1 to 4 with element values 1, 9, 5 and the missing mark; quad 5 has no value.
struct ElementPlate : ContourFixture {
    // Ten nodes along x, all with Stress 0.5, and five quads that all reuse nodes 1 to 4.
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
        elementValues->setValue(4, missingValue);
    }
};

TEST(CContour, UpdateTakesTheValueSetByTitleAndPostsItsStatistics) {
    SinkGuard guard;
    ElementPlate plate;
    // Id 99 is not in the element set, and id 2 is listed twice.
    CComponentEntity* all = plate.part(L"Plate", {1, 2, 3, 5, 99, 2});
    // HEAT matches the Heat set regardless of case.
    CRuler ruler(L"HEAT", L"", CValueSet::perElement);
    CElementalContour contour(L"Contour[Plate]", {all}, &ruler);
    contour.update(&ruler);
    EXPECT_TRUE(ruler.active);
    EXPECT_EQ(ruler.title, L"Heat") << "spelled as the value set spells it";
    EXPECT_EQ(ruler.min, 1.0);
    EXPECT_EQ(ruler.max, 9.0);
    EXPECT_EQ(contour.getSourceGroup(), plate.components);
    // The statistics read as for values 1, 9 and 5: average (1 + 9 + 5) / 3 = 5, max 9, min 1 and
    // PV = 9 - 1 = 8. So the second 2 is not counted again and the missing mark is left out.
    EXPECT_EQ(guard.sink.pane,
              L"\n\nHeat\nAve: 5.00000   Max: 9.00000   Min: 1.00000   PV: 8.00000");
    // Twenty levels plus one child for elements without a value.
    ASSERT_EQ(contour.childCount(), 21u);
    for (unsigned i = 0; i < 20; ++i) {
        const auto* level = dynamic_cast<const CComponentEntity*>(contour.childAt(i));
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->name, std::to_wstring(i));
        EXPECT_EQ(level->getColor(), ruler.levels[i].color);
        EXPECT_EQ(level->getSecondColor(), ruler.levels[i].color);
        EXPECT_TRUE(level->lit);
        EXPECT_FALSE(level->listed);
    }
    // The levels split 1..9 into twenty. Value 1 falls in level 0, 5 in (5 - 1) / 8 × 20 = 10, and
    // 9 in the top level 19, while id 99 appears in no child.
    EXPECT_EQ(levelIds(contour, 0), (std::vector<unsigned>{1}));
    EXPECT_EQ(levelIds(contour, 19), (std::vector<unsigned>{2, 2})) << "listed twice, kept twice";
    EXPECT_EQ(levelIds(contour, 10), (std::vector<unsigned>{3}));
    EXPECT_EQ(levelIds(contour, 20), (std::vector<unsigned>{5})) << "no value: the source's look";
    contour.update(&ruler);
    EXPECT_EQ(contour.childCount(), 21u) << "an update rebuilds the same children";
}

// A NaN that is a value lands in level 0; the missing mark is drawn in the source's own look.
TEST(CContour, ElementWhoseValueIsNotANumberLandsInLevelZero) {
    ElementPlate plate;
    // Element 5 gets a NaN with a payload, which is not the missing mark, next to element 4's
    // missing mark.
    plate.elementValues->setValue(5, computedNaN);
    CComponentEntity* part = plate.part(L"Plate", {1, 2, 4, 5});
    CRuler ruler(L"Heat", L"", CValueSet::perElement);
    CElementalContour contour(L"c", {part}, &ruler);
    contour.update(&ruler);
    EXPECT_EQ(levelIds(contour, 0), (std::vector<unsigned>{1, 5}));
    ASSERT_EQ(contour.childCount(), 21u);
    EXPECT_EQ(levelIds(contour, 20), (std::vector<unsigned>{4}));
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
        // Neither a name that no set carries nor a vector set without an x component yields
        // children.
        CElementalContour contour(L"c", {part}, ruler);
        contour.update(ruler);
        EXPECT_EQ(contour.childCount(), 0u);
    }
    EXPECT_EQ(guard.sink.pane, L"") << "a missing value set is not reported";
    // Only a missing ruler is reported.
    CElementalContour orphan(L"c", {part}, nullptr);
    orphan.update(nullptr);
    EXPECT_EQ(guard.sink.pane, L"\nCannot find ruler object.");
    // No sources leave the contour without a source group.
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
    // Only the x part is attached and the contour colours by it. No listed element lacks a value,
    // so there is no 21st child.
    vectors->adoptComponent(CVectorValueSet::selectX, std::move(x));
    plate.sets->add(vectors);
    CComponentEntity* part = plate.part(L"Plate", {1, 2, 3});
    CRuler ruler(L"Flow", L"", CValueSet::perElement);
    CElementalContour contour(L"c", {part}, &ruler);
    contour.update(&ruler);
    ASSERT_EQ(contour.childCount(), 20u);
    EXPECT_EQ(ruler.max, 9.0);
    EXPECT_EQ(levelIds(contour, 19), (std::vector<unsigned>{2}));
    EXPECT_EQ(ruler.title, L"Flow") << "the scale keeps the vector's name, not its x's";
}

// A result plate in the model's sets and an imported grid whose group owns its own node and
// element sets, numbered from 1 like the plate's: quad 1 of each, over nodes 1 to 4. "Stress"
// and "Heat" are the plate's, "Relief" the grid's.
struct PlateAndGrid : ContourFixture {
    PlateAndGrid() {
        for (unsigned id = 1; id <= 4; ++id) {
            // Plate node id sits at (id % 2, id / 3) with Stress id: node 1 at (1, 0), 2 at (0,
            // 0), 3 at (1, 1) and 4 at (0, 1). The grid's node of the same id is shifted 10 in x
            // and carries Relief 10 * id, up to 40.
            node(id, id % 2, id / 3, id);
            gridNodes->add(id, CNode(id, 10.0 + id % 2, id / 3, 0.0));
            relief->setValue(id, 10.0 * id);
        }
        elements->addQuad(1, CQuad(1, 1, 2, 4, 3));
        elementValues->setValue(1, 7.0);
        auto* grid = components->addChild(std::make_unique<CBranchGroup>(L"grid"));
        grid->setNodeSet(own(gridNodes));
        grid->setElementSet(own(gridElements));
        gridElements->addQuad(1, CQuad(1, 1, 2, 4, 3));
        // The grid part is green and hidden, and the contour's plain child must still show it.
        gridPart = grid->addChild(std::make_unique<CComponentEntity>(1, L"grid"));
        gridPart->elementIds->push_back(1);
        gridPart->setColor(0x00FF00);
        gridPart->setVisible(false);
        // Relief names the grid as its domain, and the tests expect it to colour the grid and not
        // the plate.
        relief->domains.push_back(grid);
        sets->add(relief);
    }

    CComponentEntity* plate = part(L"plate", {1});
    CNodeSet* gridNodes = new CNodeSet;
    CBasicElementSet* gridElements = new CBasicElementSet;
    CAutoFloatValueSet* relief = new CAutoFloatValueSet(L"Relief");
    CComponentEntity* gridPart = nullptr;
};

// Makes a contour of the given kind over the sources and runs its first update.
std::unique_ptr<CContour> contourOf(int kind, const std::vector<CComponentEntity*>& sources,
                                    CRuler& ruler) {
    std::unique_ptr<CContour> made;
    if (kind == CContour::smooth)
        made = std::make_unique<CGradualContour>(L"c", sources, &ruler);
    else if (kind == CContour::banded)
        made = std::make_unique<CSeparatedContour>(L"c", sources, &ruler);
    else
        made = std::make_unique<CElementalContour>(L"c", sources, &ruler);
    made->update(&ruler);
    return made;
}

// The children that colour: everything before the sources shown in their own colours.
unsigned colouredIds(const CContour& contour, unsigned plainChildren) {
    // Sums the element ids over all children except the last plainChildren ones.
    unsigned ids = 0;
    for (unsigned i = 0; i + plainChildren < contour.childCount(); ++i)
        ids += static_cast<unsigned>(
            dynamic_cast<const CComponentEntity&>(*contour.childAt(i)).elementIds->size());
    return ids;
}

// Values are shown only on the nodes they were read for: a source of another node set keeps
// its own look, drawn by a child of its own against its own sets, and takes no colour.
TEST(CContour, ShowsASourceOfOtherNodesInItsOwnColours) {
    SinkGuard guard;
    PlateAndGrid model;
    struct Case {
        int kind;
        const wchar_t* subject;
        bool onPlate; // the source: the plate, else the grid
        bool coloured;
    } cases[] = {
        {CContour::smooth, L"Stress", false, false},   {CContour::banded, L"Stress", false, false},
        {CContour::elemental, L"Heat", false, false},  {CContour::smooth, L"Relief", true, false},
        {CContour::elemental, L"Relief", true, false}, {CContour::smooth, L"Relief", false, true},
        {CContour::smooth, L"Stress", true, true},     {CContour::banded, L"Relief", false, true},
    };
    for (const Case& c : cases) {
        CComponentEntity* source = c.onPlate ? model.plate : model.gridPart;
        // The non-elemental kinds take location 2, and banded also sets separate.
        const int location = c.kind == CContour::elemental ? CValueSet::perElement : 2;
        CRuler ruler(c.subject, L"", location);
        ruler.separate = c.kind == CContour::banded;
        const std::unique_ptr<CContour> contour = contourOf(c.kind, {source}, ruler);
        const std::wstring what = std::wstring(c.subject) + L" on " + source->name;
        ASSERT_GT(contour->childCount(), 0u) << what;
        // Coloured cases have no plain child to skip. Uncoloured ones skip the last child, and
        // then no coloured id may remain.
        EXPECT_EQ(colouredIds(*contour, c.coloured ? 0 : 1) > 0, c.coloured) << what;
        const auto* last =
            dynamic_cast<const CComponentEntity*>(contour->childAt(contour->childCount() - 1));
        ASSERT_NE(last, nullptr);
        if (c.coloured) {
            EXPECT_NE(last->name, source->name) << what;
        } else {
            EXPECT_EQ(last->name, source->name) << what;
            EXPECT_EQ(last->getColor(), source->getColor()) << what;
            EXPECT_TRUE(last->isVisible()) << what << ": shown although its source is hidden";
            EXPECT_TRUE(last->lit);
            EXPECT_FALSE(last->listed);
            EXPECT_EQ(*last->elementIds, std::vector<unsigned>{1}) << what;
            // Its ids find the source's own quad and nodes, not the plate's of the same ids.
            EXPECT_EQ(last->getElementSet()->find(1), source->getElementSet()->find(1)) << what;
            EXPECT_EQ(last->getNodeSet()->find(1), source->getNodeSet()->find(1)) << what;
        }
        // Where the kind keeps node colours, node 1 is coloured only when the values belong to the
        // source's own sets.
        if (const CMultiListArray<float, 4>* colors = contour->getNodeColors()) {
            EXPECT_EQ(colors->find(1) != nullptr, c.coloured) << what;
        }
    }
}

// One contour over both, in either order, of every kind: the source whose sets hold the values
// is coloured against its own sets, the other is drawn in its own colours against its own. Node 1
// is the plate's at x = 1 and the grid's at x = 11.
TEST(CContour, EachSourceResolvesItsIdsInItsOwnSets) {
    SinkGuard guard;
    PlateAndGrid model;
    struct Case {
        int kind;
        const wchar_t* subject;
        bool plateFirst;
    } cases[] = {
        {CContour::smooth, L"Stress", true},   {CContour::smooth, L"Stress", false},
        {CContour::smooth, L"Relief", true},   {CContour::smooth, L"Relief", false},
        {CContour::banded, L"Stress", false},  {CContour::banded, L"Relief", true},
        {CContour::elemental, L"Heat", false},
    };
    for (const Case& c : cases) {
        // Relief belongs to the grid; Stress and Heat belong to the plate.
        const bool onPlate = std::wstring(c.subject) != L"Relief";
        CComponentEntity* coloured = onPlate ? model.plate : model.gridPart;
        CComponentEntity* other = onPlate ? model.gridPart : model.plate;
        const std::vector<CComponentEntity*> sources =
            c.plateFirst ? std::vector{model.plate, model.gridPart}
                         : std::vector{model.gridPart, model.plate};
        const int location = c.kind == CContour::elemental ? CValueSet::perElement : 2;
        CRuler ruler(c.subject, L"", location);
        ruler.separate = c.kind == CContour::banded;
        const std::unique_ptr<CContour> contour = contourOf(c.kind, sources, ruler);
        const std::wstring what = std::wstring(c.subject) + (c.plateFirst ? L", plate" : L", grid");
        // The scale's top is the coloured source's own maximum: Stress 4 on the plate's nodes,
        // Heat 7 on its quad, and Relief 40 on the grid's nodes.
        EXPECT_EQ(ruler.max, onPlate ? (c.kind == CContour::elemental ? 7.0 : 4.0) : 40.0) << what;
        // Only banding cuts the quad into more than one coloured piece; the other kinds colour the
        // single quad whole.
        EXPECT_EQ(colouredIds(*contour, 1) > 1, c.kind == CContour::banded) << what;
        EXPECT_GT(colouredIds(*contour, 1), 0u) << what;
        for (unsigned i = 0; i + 1 < contour->childCount(); ++i) {
            const auto& child = dynamic_cast<const CComponentEntity&>(*contour->childAt(i));
            if (child.elementIds->empty())
                continue;
            // Node 1 at x 1 is the plate's and at x 11 the grid's, so each coloured child must
            // look ids up in the coloured source's node set. Banded pieces are not checked against
            // the source's element set.
            EXPECT_EQ(child.getNodeSet()->find(1)->x, onPlate ? 1.0 : 11.0) << what;
            if (c.kind != CContour::banded) {
                EXPECT_EQ(child.getElementSet(), coloured->getElementSet()) << what;
            }
        }
        const auto& plain =
            dynamic_cast<const CComponentEntity&>(*contour->childAt(contour->childCount() - 1));
        EXPECT_EQ(plain.name, other->name) << what;
        EXPECT_EQ(plain.getElementSet(), other->getElementSet()) << what;
        EXPECT_EQ(plain.getNodeSet()->find(1)->x, onPlate ? 11.0 : 1.0) << what;
        // The plain child gets no node colours, and for the smooth kind the face child's colours
        // are the contour's own.
        EXPECT_EQ(contour->getNodeColors(plain), nullptr) << what << ": no colours on its nodes";
        if (c.kind == CContour::smooth) {
            EXPECT_EQ(contour->getNodeColors(*contour->childAt(0)), contour->getNodeColors());
        }
    }
}

// A value the file does not give, held as the missing mark or not held at all (a file cut
// short): outside the scale's range, and the element it touches is drawn in its source's own
// look, in every kind, not in the colours of whatever was drawn before it. Nodes 1 to 3 and 4
// to 6 make two rows; node 6 has no value, nodes 1 to 5 carry 1, 2, 3, 4 and 2. Quad 1 uses
// node 6, quad 2 does not; quad 1 has no element value, quad 2 has 5.
TEST(CContour, AnElementWithoutAValueKeepsItsSourcesLook) {
    for (const bool marked : {true, false}) {
        const char* const how = marked ? "the missing mark" : "no value held";
        SinkGuard guard;
        ContourFixture plate;
        const double values[] = {1.0, 2.0, 3.0, 4.0, 2.0};
        for (unsigned id = 1; id <= 5; ++id)
            plate.node(id, (id - 1) % 3, (id - 1) / 3, values[id - 1]);
        plate.nodes->add(6, CNode(6, 2, 1, 0));
        plate.elements->addQuad(1, CQuad(1, 2, 3, 6, 5));
        plate.elements->addQuad(2, CQuad(2, 1, 2, 5, 4));
        plate.elementValues->setValue(2, 5.0);
        // Either way, node 6 and quad 1 lack a usable value: held as the missing mark, or never
        // set.
        if (marked) {
            plate.nodeValues->setValue(6, missingValue);
            plate.elementValues->setValue(1, missingValue);
        }
        CComponentEntity* part = plate.part(L"plate", {1, 2});
        part->setColor(0x00FF00);
        for (const int kind : {CContour::smooth, CContour::banded, CContour::elemental}) {
            const std::string what = std::string(how) + ", kind " + std::to_string(kind);
            CRuler ruler(kind == CContour::elemental ? L"Heat" : L"Stress", L"",
                         kind == CContour::elemental ? CValueSet::perElement : CValueSet::perNode);
            ruler.separate = kind == CContour::banded;
            const std::unique_ptr<CContour> contour = contourOf(kind, {part}, ruler);
            // The minimum skips the missing values: quad 2's 5 for Heat, and node 1's 1 for
            // Stress.
            EXPECT_EQ(ruler.min, kind == CContour::elemental ? 5.0 : 1.0) << what;
            const auto& last =
                dynamic_cast<const CComponentEntity&>(*contour->childAt(contour->childCount() - 1));
            EXPECT_EQ(last.name, L"plate") << what;
            EXPECT_EQ(last.getColor(), 0x00FF00) << what;
            EXPECT_EQ(*last.elementIds, std::vector<unsigned>{1}) << what;
            // Quad 2 alone is coloured: whole, or cut into bands.
            if (kind == CContour::banded) {
                EXPECT_GT(colouredIds(*contour, 1), 1u) << what;
            } else {
                EXPECT_EQ(colouredIds(*contour, 1), 1u) << what;
            }
            if (kind == CContour::smooth) {
                // Node 6 gets no colour, while node 5, shared with quad 2, does.
                EXPECT_EQ(contour->getNodeColors()->find(6), nullptr) << what;
                EXPECT_NE(contour->getNodeColors()->find(5), nullptr) << what;
            }
        }
    }
}

TEST(CGradualContour, ColoursEveryNodeOfTheSetAndListsTheSourcesElements) {
    ContourFixture plate;
    // Values 1 and 9 bound the scale, node 3 holds a computed NaN, and node 5 belongs to no
    // element.
    plate.node(1, 0, 0, 1.0);
    plate.node(2, 1, 0, 9.0);
    plate.node(3, 1, 1, computedNaN);
    plate.node(4, 0, 1, 1.0);
    plate.node(5, 5, 5, 5.0);
    plate.elements->addTria(1, CTria(1, 1, 2, 3));
    plate.elements->addTria(2, CTria(2, 1, 3, 4));
    CComponentEntity* a = plate.part(L"A", {1});
    CComponentEntity* b = plate.part(L"B", {2, 1});
    CRuler ruler(L"Stress", L"", CValueSet::perNode);
    // The null source is skipped, and a and b list element 1 twice between them.
    CGradualContour contour(L"c", {a, nullptr, b}, &ruler);
    // There are no node colours before the first update.
    EXPECT_EQ(contour.getNodeColors(), nullptr);
    contour.update(&ruler);
    ASSERT_EQ(contour.childCount(), 1u);
    const auto* faces = dynamic_cast<const CComponentEntity*>(contour.childAt(0));
    EXPECT_EQ(faces->name, L"Contour");
    EXPECT_FALSE(faces->lit);
    EXPECT_FALSE(faces->listed);
    // The face child lists the sources' ids in source order, with duplicates kept.
    EXPECT_EQ(*faces->elementIds, (std::vector<unsigned>{1, 2, 1}));
    EXPECT_EQ(faces->getNodeSet(), plate.nodes);
    EXPECT_EQ(faces->getElementSet(), plate.elements);
    const CMultiListArray<float, 4>* colors = contour.getNodeColors();
    ASSERT_NE(colors, nullptr);
    struct Expected {
        unsigned node;
        float r, g, b;
    };
    // RGBA per node: the minimum 1 is blue, the maximum 9 red, and the NaN is coloured like the
    // minimum, all opaque.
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
    // With clamping and the automatic range off, node 5's new value 100 lies outside the range and
    // is left uncoloured, while node 1, inside the range, keeps its colour.
    ruler.clamp = false;
    ruler.autoRange = false;
    plate.nodeValues->setValue(5, 100.0);
    contour.update(&ruler);
    EXPECT_EQ(contour.getNodeColors()->find(5), nullptr) << "outside the fixed range, unclamped";
    EXPECT_NE(contour.getNodeColors()->find(1), nullptr);
}

} // namespace
