/*
 * Checks CModelOperator against the small two-component model that TwoParts builds. The tests
 * cover the scan of bounds and centroid under visibility and shown flags, rulers made from value
 * sets, component collection and edge extraction. Each test builds a fresh fixture, wraps its
 * model in a temporary CModelOperator and reads the results back through the out-parameters or the
 * model itself.
 */
#include "app/CModelOperator.h"
#include "model/mesh/CBasicElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/values/CAutoFloatValueSet.h"
#include "model/values/CRuler.h"
#include "model/values/CValueSetCollection.h"
#include "support/Own.h"

#include <gtest/gtest.h>

namespace {

// Two quads side by side in two components: [0,1]x[0,1] and [1,3]x[0,1], z = 2.
struct TwoParts {
    // The model owns the whole tree. The raw pointers are kept after own() passes them into it, so
    // a test can later reach the same objects, for example to hide right or to change element 1's
    // flags.
    CModel model{L"m"};
    CComponentEntity* left = new CComponentEntity(1, L"left");
    CComponentEntity* right = new CComponentEntity(2, L"right");
    CBasicElementSet* elements = new CBasicElementSet;

    TwoParts() {
        auto* nodes = new CNodeSet;
        // Nodes 1 to 3 lie on y = 0 and nodes 4 to 6 on y = 1, at x = 0, 1 and 3. Quad 1 (nodes 1,
        // 2, 5, 4) therefore spans x 0 to 1, and quad 2 (nodes 2, 3, 6, 5) spans x 1 to 3.
        const double xs[] = {0, 1, 3};
        for (unsigned i = 0; i < 3; ++i) {
            nodes->add(1 + i, CNode(1 + i, xs[i], 0, 2));
            nodes->add(4 + i, CNode(4 + i, xs[i], 1, 2));
        }
        model.root->setNodeSet(own(nodes));
        elements->addQuad(1, CQuad(1, 1, 2, 5, 4));
        elements->addQuad(2, CQuad(2, 2, 3, 6, 5));
        model.root->setElementSet(own(elements));
        // The element ids tie each component to its quad: left holds element 1 and right holds
        // element 2.
        left->elementIds->push_back(1);
        right->elementIds->push_back(2);
        model.componentGroup->addChild(own(left));
        model.componentGroup->addChild(own(right));
    }
};

} // namespace

TEST(CModelOperator, ScanBoundsGivesBoxAndCentroidOfVisibleShownParts) {
    TwoParts parts;
    CFloatBox box;
    Point3<float> centroid;
    ASSERT_TRUE(CModelOperator(&parts.model).scanBounds(box, centroid));
    EXPECT_DOUBLE_EQ(box.xmax, 3.0);
    // The centroid averages corner x over every element, so nodes 2 and 5, which both quads use,
    // count twice: 10 / 8 = 1.25.
    EXPECT_FLOAT_EQ(centroid.x, (0 + 1 + 1 + 0 + 1 + 3 + 3 + 1) / 8.0F) << "shared nodes twice";
    EXPECT_FLOAT_EQ(centroid.z, 2.0F);
    EXPECT_DOUBLE_EQ(parts.model.getBounds().xmax, 3.0) << "stored as the model's bounds";

    // With right hidden only quad 1 remains, so xmax is 1 and the centroid x is (0 + 1 + 1 + 0) /
    // 4 = 0.5.
    parts.right->setVisible(false);
    ASSERT_TRUE(CModelOperator(&parts.model).scanBounds(box, centroid));
    EXPECT_DOUBLE_EQ(box.xmax, 1.0);
    EXPECT_FLOAT_EQ(centroid.x, 0.5F);

    // Unshown elements still give their component's box, but no centroid terms.
    parts.elements->find(1)->flags = CElement::live;
    // Sentinel values show whether scanBounds writes the centroid when no shown element gives it a
    // term.
    centroid = Point3<float>(7, 8, 9);
    EXPECT_FALSE(CModelOperator(&parts.model).scanBounds(box, centroid));
    EXPECT_DOUBLE_EQ(box.xmax, 1.0);
    EXPECT_FLOAT_EQ(centroid.x, 7.0F) << "no 0/0 centroid: the caller's stays";
}

// Hiding the whole component group zeroes both the out box and the model's stored bounds and
// answers false. The caller's centroid is left as it was.
TEST(CModelOperator, WhollyHiddenOrEmptyModelScansToZeroBoxAndFalse) {
    TwoParts parts;
    parts.model.componentGroup->setVisible(false);
    // The box starts non-zero, so the zero read afterwards proves that the scan overwrote it.
    CFloatBox box(1, 1, 1, 2, 2, 2);
    Point3<float> centroid(4, 5, 6);
    EXPECT_FALSE(CModelOperator(&parts.model).scanBounds(box, centroid));
    EXPECT_DOUBLE_EQ(box.xmax, 0.0);
    EXPECT_DOUBLE_EQ(parts.model.getBounds().xmax, 0.0);
    EXPECT_FLOAT_EQ(centroid.y, 5.0F);

    CModel empty(L"e");
    EXPECT_FALSE(CModelOperator(&empty).scanBoundsOnly(box));
    // A null model is accepted and answers false.
    EXPECT_FALSE(CModelOperator(nullptr).scanBoundsOnly(box));
}

// Two value sets whose names differ only in case give two rulers. A ruler takes its title and unit
// from its value set and location 2. A later call keeps the existing ruler object and its
// settings.
TEST(CModelOperator, RulersComeOncePerValueSetNameAndKeepTheirSettings) {
    TwoParts parts;
    auto* sets = new CValueSetCollection;
    auto* stress = new CAutoFloatValueSet(L"Stress");
    stress->unit = L"MPa";
    sets->add(stress);
    sets->add(new CAutoFloatValueSet(L"stress"));
    parts.model.root->setValueSetCollection(own(sets));
    CModelOperator(&parts.model).makeRreRulers();
    ASSERT_EQ(parts.model.rulers.size(), 2U) << "names are case-sensitive keys";
    CRuler* ruler = parts.model.findRuler(L"Stress");
    ASSERT_NE(ruler, nullptr);
    EXPECT_EQ(ruler->title, L"Stress");
    EXPECT_EQ(ruler->unitName, L"MPa");
    EXPECT_EQ(ruler->location, 2);
    // A setting changed between calls must survive the second makeRreRulers, which shows the ruler
    // is reused rather than rebuilt.
    ruler->fixedRange = true;
    CModelOperator(&parts.model).makeRreRulers();
    EXPECT_EQ(parts.model.findRuler(L"Stress"), ruler);
    EXPECT_TRUE(ruler->fixedRange);
}

TEST(CModelOperator, CollectAppendsAndEdgesAddOneGroupPerCall) {
    TwoParts parts;
    // The list starts with one null entry, so a size of 3 with left at index 1 shows that
    // collectComponents appends in group order after what is already there.
    std::vector<CComponentEntity*> found{nullptr};
    CModelOperator(&parts.model).collectComponents(&found);
    ASSERT_EQ(found.size(), 3U);
    EXPECT_EQ(found[1], parts.left);
    const unsigned children = parts.model.root->childCount();
    CModelOperator(&parts.model).extractEdges();
    // Each extractEdges call adds one more child to root, even on a model whose edges were already
    // extracted.
    CModelOperator(&parts.model).extractEdges();
    EXPECT_EQ(parts.model.root->childCount(), children + 2);
}
