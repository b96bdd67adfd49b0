/*
 * Checks how contours are named, chosen and replaced. CContourFactory names a contour after its
 * sources and picks smooth, banded or elemental from the ruler's location and separate flag. It
 * runs a first update and returns nothing for sources already drawn unless forced.
 * CManageContourVisitor walks the tree and swaps each contour whose kind no longer fits a new
 * ruler for one that does.
 */
#include "model/values/CRuler.h"
#include "support/Own.h"
#include "view/CContourFactory.h"
#include "view/CElementalContour.h"
#include "view/CGradualContour.h"
#include "view/CManageContourVisitor.h"
#include "view/CSeparatedContour.h"
#include "view/ContourFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// One triangle with two parts over it, plus a Contour group in which the factory looks for
// existing contours. plate and rib are made in member initialisers, after the base has built the
// Component group.
struct Plate : ContourFixture {
    Plate() {
        node(1, 0, 0, 1.0);
        node(2, 1, 0, 2.0);
        node(3, 1, 1, 3.0);
        elements->addTria(1, CTria(1, 1, 2, 3));
        elementValues->setValue(1, 4.0);
        root.addChild(own(contours));
    }
    CComponentEntity* plate = part(L"Plate", {1});
    CComponentEntity* rib = part(L"Rib", {1});
    CBranchGroup* contours = new CBranchGroup(L"Contour");
};

TEST(CContourFactory, NamesContoursAfterTheirSources) {
    Plate model;
    EXPECT_EQ(CContourFactory::makeName({model.plate, model.rib}), L"Contour[Plate,Rib]");
    EXPECT_EQ(CContourFactory::makeName({}), L"Contour[]");
    // A null source leaves an empty slot between the commas.
    EXPECT_EQ(CContourFactory::makeName({model.plate, nullptr, model.rib}), L"Contour[Plate,,Rib]");
}

TEST(CContourFactory, ChoosesTheKindFromTheRuler) {
    struct Case {
        int location;
        bool separate;
        int kind;
    };
    // Location 1 is elemental whatever separate says, while locations 2 and 0 give banded when
    // separate is set and smooth otherwise. Only locations 1 and 2 count as fitting, so a
    // location-0 ruler never fits the kind made for it.
    const Case cases[] = {{1, false, CContour::elemental}, {1, true, CContour::elemental},
                          {2, true, CContour::banded},     {2, false, CContour::smooth},
                          {0, true, CContour::banded},     {0, false, CContour::smooth}};
    Plate model;
    for (const Case& c : cases) {
        CRuler ruler(L"Stress", L"", c.location);
        ruler.separate = c.separate;
        auto contour = CContourFactory::create(model.contours, L"", {model.plate}, &ruler, false);
        ASSERT_NE(contour, nullptr);
        EXPECT_EQ(contour->getKind(), c.kind) << c.location << c.separate;
        EXPECT_EQ(contour->name, L"Contour[Plate]");
        EXPECT_TRUE(ruler.active) << "the first update ran";
        EXPECT_EQ(CContourFactory::fits(c.kind, ruler), c.location == 1 || c.location == 2);
    }
}

TEST(CContourFactory, LeavesAnExistingContourAloneUnlessForced) {
    Plate model;
    CRuler ruler(L"Stress", L"", 2);
    // A null ruler gives nothing, even when forced.
    EXPECT_EQ(CContourFactory::create(model.contours, L"", {}, nullptr, true), nullptr);
    model.contours->addChild(
        CContourFactory::create(model.contours, L"", {model.plate}, &ruler, false));
    // Sources already drawn by a contour in the group give nothing unless forced.
    EXPECT_EQ(CContourFactory::create(model.contours, L"", {model.plate}, &ruler, false), nullptr);
    EXPECT_NE(CContourFactory::create(model.contours, L"", {model.plate}, &ruler, true), nullptr);
    // No sources still yields a contour, named with empty brackets and without children.
    auto empty = CContourFactory::create(model.contours, L"", {}, &ruler, false);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->name, L"Contour[]");
    EXPECT_EQ(empty->childCount(), 0u);
}

TEST(CManageContourVisitor, SwitchesEveryContourToTheRulerInItsPlace) {
    Plate model;
    CRuler smooth(L"Stress", L"", 2);
    auto* first = new CGradualContour(L"first", {model.plate}, &smooth);
    first->setColor(0x123456);
    first->setSize(7);
    auto* second = new CGradualContour(L"second", {model.rib}, &smooth);
    model.contours->addChild(own(first));
    model.contours->addChild(own(second));
    CRuler banded(L"Stress", L"", 2);
    banded.separate = true;
    // The banded ruler no longer fits the smooth contours, so each is rebuilt as banded. It keeps
    // its name, sources, colour and size, and its place under the same parent.
    CManageContourVisitor toBands(&banded);
    model.root.accept(toBands);
    ASSERT_EQ(model.contours->childCount(), 2u);
    auto* replaced = dynamic_cast<CContour*>(model.contours->childAt(0));
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->getKind(), CContour::banded);
    EXPECT_EQ(replaced->name, L"first");
    EXPECT_EQ(replaced->getSources(), std::vector<CComponentEntity*>{model.plate});
    EXPECT_EQ(replaced->getColor(), 0x123456u);
    EXPECT_EQ(replaced->getSize(), 7);
    EXPECT_EQ(replaced->parent, model.contours);
    EXPECT_EQ(replaced->getRuler(), &banded);
    EXPECT_EQ(model.contours->childAt(1)->name, L"second");

    // A second pass with the same ruler finds the kinds fitting and leaves the objects in place.
    CManageContourVisitor again(&banded);
    model.root.accept(again);
    EXPECT_EQ(model.contours->childAt(0), replaced) << "a contour that fits stays the object";

    CRuler perElement(L"Heat", L"", 1);
    CManageContourVisitor toElements(&perElement);
    model.root.accept(toElements);
    for (unsigned i = 0; i < 2; ++i) {
        EXPECT_EQ(dynamic_cast<CContour*>(model.contours->childAt(i))->getKind(),
                  CContour::elemental);
    }
    // A null ruler changes nothing.
    CManageContourVisitor none(nullptr);
    const CEntityNode* before = model.contours->childAt(0);
    model.root.accept(none);
    EXPECT_EQ(model.contours->childAt(0), before);
}

} // namespace
