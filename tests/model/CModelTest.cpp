/*
 * Checks CModel's tree and its lookups: the fixed Component, Contour and Vector groups under a
 * root named after the model, and the node set that the component group reads from the model. It
 * also covers exact component and ruler lookups against case-insensitive value-set lookups, and
 * the component table built from the whole tree. Finally it checks how buildTree resets the tree
 * and releases the rulers. Tests add children or rulers straight to the model's public members,
 * then call its methods and inspect its fields.
 */
#include "model/tree/CModel.h"
#include "model/mesh/CBasicElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/values/CAutoFloatValueSet.h"
#include "model/values/CRuler.h"
#include "model/values/CValueSetCollection.h"
#include "support/Own.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Collects the children's names in getChildren order so a whole level can be compared against one
// vector.
std::vector<std::wstring> childNames(const CEntityGroup& group) {
    std::vector<std::wstring> names;
    for (const CEntityNode* child : group.getChildren()) {
        names.push_back(child->name);
    }
    return names;
}

// Counts its deletions, so tests see the model give its rulers back.
class CountedRuler : public CRuler {
public:
    // The counter lives in the test, outside the model, so it still reads the number of rulers
    // destroyed after the model is gone.
    explicit CountedRuler(int* deleted) : deleted(deleted) {}
    ~CountedRuler() override { ++*deleted; }
    int* deleted;
};

} // namespace

TEST(CModel, ANewModelHasTheStandardTreeUnderItsName) {
    CModel model(L"/data/part.nas", L"part");
    ASSERT_NE(model.root, nullptr);
    EXPECT_EQ(model.root->name, L"part");
    EXPECT_EQ(model.name, L"part");
    EXPECT_EQ(model.path, L"/data/part.nas");
    EXPECT_EQ(childNames(*model.root),
              (std::vector<std::wstring>{L"Component", L"Contour", L"Vector"}));
    EXPECT_EQ(model.root->childAt(0), model.componentGroup);
    EXPECT_EQ(model.root->childAt(1), model.contourGroup);
    EXPECT_EQ(model.root->childAt(2), model.vectorGroup);
    ASSERT_NE(model.getNodeSet(), nullptr);
    ASSERT_NE(model.getElementSet(), nullptr);
    ASSERT_NE(model.getValueSetCollection(), nullptr);
    EXPECT_EQ(model.getNodeSet()->end(), 0u);
    EXPECT_EQ(model.getValueSetCollection()->count(), 0u);
    // The component group has no node set of its own here, so it hands back the model's.
    EXPECT_EQ(model.componentGroup->getNodeSet(), model.getNodeSet()) << "shared downward";
    EXPECT_EQ(model.firstValueSet(), nullptr);
    EXPECT_EQ(model.defaultComponentName, L"FIELD");
    EXPECT_FALSE(model.hasResults);

    // The child added under the old group must not reappear in the rebuilt group.
    CBranchGroup* oldComponents = model.componentGroup;
    oldComponents->addChild(std::make_unique<CComponentEntity>(1, L"a"));
    model.buildTree();
    EXPECT_EQ(model.name, L"");
    EXPECT_EQ(model.root->name, L"Root");
    EXPECT_EQ(model.componentGroup->childCount(), 0u);
    EXPECT_EQ(model.path, L"/data/part.nas") << "the path survives a rebuilt tree";
}

TEST(CModel, FieldComponentAndExactComponentLookup) {
    CModel model(L"m");
    model.componentGroup->addChild(std::make_unique<CComponentEntity>(7, L"field"));
    model.componentGroup->addChild(std::make_unique<CBranchGroup>(L"Group"));
    // findComponent matches names exactly, so "FIELD" misses the component named "field". It also
    // skips the branch group even though that group's name matches.
    EXPECT_EQ(model.findComponent(L"FIELD"), nullptr);
    EXPECT_EQ(model.findComponent(L"Group"), nullptr) << "a group is not a component";
    // The first call adds a new component with id 0 as a third child and leaves nextComponentId at
    // 1. The second call returns the same component without adding another or changing the
    // counter.
    CComponentEntity* field = model.getFieldComponent();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->id, 0);
    EXPECT_EQ(model.nextComponentId, 1);
    EXPECT_EQ(model.componentGroup->childCount(), 3u);
    EXPECT_EQ(model.getFieldComponent(), field);
    EXPECT_EQ(model.nextComponentId, 1);

    model.getValueSetCollection()->add(new CAutoFloatValueSet(L"Pressure"));
    // Value sets, unlike components, are found whatever the case of the name.
    EXPECT_NE(model.findValueSet(L"PRESSURE"), nullptr);
    EXPECT_EQ(model.firstValueSet(), model.findValueSet(L"pressure"));
}

TEST(CModel, ComponentTableEndsPastTheLargestIdAndSkipsNegativeIds) {
    struct Case {
        std::vector<int> ids;
        unsigned end;
    };
    // The table ends one past the largest non-negative id, whatever the order of addition: {1, 3}
    // and {3, 1} end at 4, and {-2, 1} ends at 2 because -2 is skipped.
    for (const Case& c : {Case{{1, 3}, 4}, Case{{3, 1}, 4}, Case{{-2, 1}, 2}}) {
        CModel model(L"m");
        for (int id : c.ids) {
            model.componentGroup->addChild(std::make_unique<CComponentEntity>(id, L"c"));
        }
        model.makeComponentTable();
        EXPECT_EQ(model.componentTable.end(), c.end);
        for (unsigned i = 0; i < 20; ++i) {
            // For i under 20, only ids 1 and 3 can be present in any case, and each counts only if
            // that case lists it.
            const bool listed = (i == 1 || i == 3) && std::find(c.ids.begin(), c.ids.end(),
                                                                static_cast<int>(i)) != c.ids.end();
            EXPECT_EQ(model.componentAt(i) != nullptr, listed) << i;
        }
        // A lookup far past the table's end returns null instead of reading out of range.
        EXPECT_EQ(model.componentAt(1000), nullptr);
    }

    CModel model(L"m");
    auto* first = new CComponentEntity(2, L"first");
    auto* contourLevel = new CComponentEntity(2, L"level");
    model.componentGroup->addChild(own(first));
    model.contourGroup->addChild(own(contourLevel));
    // Both groups carry a component with id 2. The table covers the contour group too, and the
    // contour group comes after the component group under the root.
    model.makeComponentTable();
    EXPECT_EQ(model.componentAt(2), contourLevel) << "the later one in root order wins";
}

TEST(CModel, RulersAreFoundExactlyCombinedAndDeletedWithTheTree) {
    int deleted = 0;
    {
        CModel model(L"m");
        auto* a = new CountedRuler(&deleted);
        auto* b = new CountedRuler(&deleted);
        // own() hands ownership to the map, while the test keeps the raw pointers for comparison.
        // The null entry under "empty" must be passed over by every lookup below.
        model.rulers[L"a"] = own(a);
        model.rulers[L"b"] = own(b);
        model.rulers[L"empty"] = nullptr;
        EXPECT_EQ(model.findRuler(L"a"), a);
        // Ruler names are matched exactly, so "A" does not find "a".
        EXPECT_EQ(model.findRuler(L"A"), nullptr);
        EXPECT_EQ(model.getActiveRuler(), nullptr);
        a->active = true;
        b->active = true;
        // With no ruler active the result is null; with both a and b active, the test expects b.
        EXPECT_EQ(model.getActiveRuler(), b);

        model.setRulersFlag(true);
        EXPECT_TRUE(model.getRulersFlag());
        // getRulersFlag reads the rulers' separate fields back, so clearing it on one ruler turns
        // the combined flag false.
        a->separate = false;
        EXPECT_FALSE(model.getRulersFlag());

        // Rebuilding the tree destroys both counted rulers and empties the map. The ruler added
        // afterwards is destroyed with the model at the end of the block, bringing the count to 3.
        model.buildTree();
        EXPECT_EQ(deleted, 2);
        EXPECT_TRUE(model.rulers.empty());
        model.rulers[L"c"] = std::make_unique<CountedRuler>(&deleted);
    }
    EXPECT_EQ(deleted, 3);
}
