/*
 * Checks that a vector value set built over three float value sets takes its count, index range,
 * reads and writes from the x component alone, and that clearing, cloning or deleting it leaves
 * the component sets untouched. Components fills ids 2 to 4 with x = i, y = 10 i and z = 100 i, so
 * a value shows which component it came from.
 */
#include "model/values/CVectorValueSet.h"
#include "foundation/NotImplementedException.h"
#include "model/values/CAutoFloatValueSet.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

struct Components {
    Components() {
        // With i running from 2 to 4, each component gets first index 2 and end index 5; id 3
        // reads 3.0 in x and 30.0 in y.
        for (unsigned i = 2; i < 5; ++i) {
            x.setValue(i, i * 1.0);
            y.setValue(i, i * 10.0);
            z.setValue(i, i * 100.0);
        }
    }
    CAutoFloatValueSet x{L"Velocity X"};
    CAutoFloatValueSet y{L"Velocity Y"};
    CAutoFloatValueSet z{L"Velocity Z"};
};

} // namespace

TEST(VectorValueSet, ValueOperationsPassThroughToTheXComponent) {
    Components c;
    CVectorValueSet vector(L"Velocity");
    vector.xComponent = &c.x;
    vector.yComponent = &c.y;
    vector.zComponent = &c.z;
    EXPECT_EQ(vector.kind, 1);
    EXPECT_EQ(vector.location, CValueSet::perNode);
    EXPECT_EQ(vector.getTag(), 0);
    // The expected count, 5, equals the end index rather than the three ids filled.
    EXPECT_EQ(vector.getCount(), 5u);
    EXPECT_EQ(vector.getFirstIndex(), 2u);
    EXPECT_EQ(vector.getEndIndex(), 5u);
    double value = -1.0;
    ASSERT_TRUE(vector.getValue(3, value));
    EXPECT_EQ(value, 3.0);
    // Only x is written: x at id 4 becomes 42.0 while y at id 4 keeps 40.0.
    vector.setValue(4, 42.0);
    EXPECT_EQ(c.x.valueAt(4), 42.0);
    EXPECT_EQ(c.y.valueAt(4), 40.0);
    // valueAt throws although getValue answers for the same id.
    EXPECT_THROW(vector.valueAt(3), NotImplementedException);
}

TEST(VectorValueSet, WithoutTheSelectedComponentItAnswersNothing) {
    Components c;
    CVectorValueSet vector(L"Velocity");
    vector.yComponent = &c.y;
    vector.zComponent = &c.z;
    // Without an x component the set reports zero for count and both indices, even though y and z
    // hold values.
    EXPECT_EQ(vector.getCount(), 0u);
    EXPECT_EQ(vector.getFirstIndex(), 0u);
    EXPECT_EQ(vector.getEndIndex(), 0u);
    vector.setValue(3, 7.0);
    double value = -1.0;
    EXPECT_FALSE(vector.getValue(3, value));
    EXPECT_EQ(value, -1.0);
    EXPECT_EQ(c.y.valueAt(3), 30.0);
    vector.xComponent = &c.x;
    // A selectedComponent of 3 picks no component, so the count stays zero even with x attached
    // again.
    vector.selectedComponent = 3;
    EXPECT_EQ(vector.getCount(), 0u) << "no component is selected by 3";
}

TEST(VectorValueSet, ClearCloneAndDeleteLeaveTheComponentsAlone) {
    Components c;
    auto vector = std::make_unique<CVectorValueSet>(L"Velocity");
    vector->unit = L"m/s";
    vector->location = CValueSet::perElement;
    vector->xComponent = &c.x;
    vector->yComponent = &c.y;
    // The clone keeps the name and the component pointers but not the unit or location set on the
    // original.
    std::unique_ptr<CValueSet> copy(vector->clone());
    auto& clone = dynamic_cast<CVectorValueSet&>(*copy);
    EXPECT_EQ(clone.name, L"Velocity");
    EXPECT_EQ(clone.unit, L"");
    EXPECT_EQ(clone.location, CValueSet::perNode);
    EXPECT_EQ(clone.firstIndex, 0u);
    EXPECT_EQ(clone.zComponent, nullptr);
    // A write through the clone lands in c.x, so the original reads 9.0 at id 2.
    clone.setValue(2, 9.0);
    double value = 0.0;
    ASSERT_TRUE(vector->getValue(2, value));
    EXPECT_EQ(value, 9.0) << "the clone shares the components";

    // clear only nulls the three pointers; deleting the set afterwards leaves c.x and c.y with
    // their values and count.
    vector->clear();
    EXPECT_EQ(vector->xComponent, nullptr);
    EXPECT_EQ(vector->yComponent, nullptr);
    EXPECT_EQ(vector->zComponent, nullptr);
    vector.reset();
    EXPECT_EQ(c.x.valueAt(2), 9.0);
    EXPECT_EQ(c.y.getCount(), 5u);
}
