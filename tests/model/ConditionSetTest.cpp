/*
 * Tests the keyed record containers of the condition model. CTemplateSet copies each added record
 * into block storage and maps a key to that copy, with lowest() the smallest key and end() one
 * past the largest; CConditionSet adds a kind and keeps maxId, the largest record id added.
 * remapCollection moves entries to new keys through a map indexed by old key. The remaining tests
 * pin the default values of the record types, of an empty CCondition and of CSolverSetting's
 * lookup.
 */
#include "model/conditions/CCondition.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Each record gets the given id and value; the middle argument is the same for every record.
CBCThermalNode record(unsigned id, double value) {
    return CBCThermalNode(id, 2, value);
}

TEST(CTemplateSet, StoresCopiesAndFindsThemByKey) {
    CTemplateSet<CBCThermalNode> set;
    CBCThermalNode r = record(11, 1.5);
    // add copies r into storage and returns the copy, so changing r afterwards leaves the stored
    // value at 1.5.
    CBCThermalNode* stored = set.add(1, r);
    EXPECT_NE(stored, &r);
    r.value = 99.0;
    EXPECT_EQ(set.at(1), stored);
    EXPECT_EQ(stored->value, 1.5);
    EXPECT_EQ(stored->id, 11u);
    EXPECT_EQ(set.lowest(), 1u);
    // end is one past the largest key: a single key 1 gives 2.
    EXPECT_EQ(set.end(), 2u);
    EXPECT_EQ(set.storage().count(), 1u);

    // Adding at a taken key points the key at a new copy; the old copy stays in storage, so the
    // count becomes 2.
    set.add(1, record(12, 2.5));
    EXPECT_EQ(set.at(1)->value, 2.5);
    EXPECT_EQ(set.storage().count(), 2u);
    EXPECT_EQ(stored->value, 1.5) << "the first copy stays in the storage";

    set.add(5, record(5, 0));
    // Keys 1, 2 and 5 leave 3 and 4 empty: lowest stays 1, end becomes 6, and the gaps read null.
    set.add(0 + 2, record(2, 0));
    EXPECT_EQ(set.lowest(), 1u);
    EXPECT_EQ(set.end(), 6u);
    EXPECT_EQ(set.at(3), nullptr);
    EXPECT_EQ(set.at(4), nullptr);
}

TEST(CTemplateSet, AddAllCopiesThePresentKeysOnly) {
    CTemplateSet<CBCThermalNode> source;
    source.add(3, record(3, 3.0));
    source.add(5, record(5, 5.0));
    source.add(7, record(7, 7.0));
    // Setting key 5 to null empties the slot, so addAll below copies only keys 3 and 7: two
    // records, lowest 3, end 8.
    source.set(5, nullptr);
    CTemplateSet<CBCThermalNode> set;
    // A null source adds nothing and leaves end at 0.
    set.addAll(nullptr);
    EXPECT_EQ(set.end(), 0u);
    set.addAll(&source);
    EXPECT_EQ(set.lowest(), 3u);
    EXPECT_EQ(set.end(), 8u);
    EXPECT_EQ(set.storage().count(), 2u);
    ASSERT_NE(set.at(7), nullptr);
    EXPECT_NE(set.at(7), source.at(7));
    EXPECT_EQ(set.at(7)->value, 7.0);
    EXPECT_EQ(set.at(5), nullptr);
}

TEST(CTemplateSet, ClearGivesTheStorageBackAndStartsAtPositionZero) {
    CTemplateSet<CBCFixed> set;
    for (unsigned i = 1; i <= 20; ++i) {
        set.add(i, CBCFixed{});
    }
    // After clear, end returns to 0 and the next record's address equals storage().lastBlock(),
    // the position where storing starts again.
    set.clear();
    EXPECT_EQ(set.end(), 0u);
    CBCFixed* stored = set.add(1, CBCFixed{});
    EXPECT_EQ(stored, set.storage().lastBlock());
    EXPECT_EQ(set.end(), 2u);
}

TEST(CConditionSet, KeepsTheLargestRecordIdWhateverTheKeys) {
    CConditionSet<CBCMechanicalElem, 1> set;
    EXPECT_EQ(set.kind, 1);
    const unsigned ids[] = {5, 2, 9};
    for (unsigned key = 1; key <= 3; ++key) {
        CBCMechanicalElem r;
        r.id = ids[key - 1];
        set.add(key, r);
    }
    // maxId follows the record ids 5, 2 and 9, not the keys 1 to 3.
    EXPECT_EQ(set.maxId, 9u);
    for (unsigned key = 1; key <= 3; ++key) {
        EXPECT_EQ(set.at(key)->id, ids[key - 1]);
    }
}

// One remap scenario: the keys records are added at, the map indexed by old key, the key each
// record should end at, and the expected end.
struct RemapCase {
    const char* name;
    std::vector<unsigned> keys;
    std::vector<unsigned> map;
    std::vector<unsigned> expectedKeys; // where each record ends, in the order of keys
    unsigned expectedEnd;
};

TEST(RemapCollection, MovesEntriesDownAndCoversEveryEntryLeft) {
    // Compacting: map[1] = 1, map[3] = 2, map[5] = 3, so end is 4. A map of length 4 leaves key 5
    // in place, end 6. In the third case map[4] = 1 moves key 4 to 1 while map[2] = 0 keeps key 2,
    // end 3.
    const RemapCase cases[] = {
        {"compacting", {1, 3, 5}, {0, 1, 0, 2, 0, 3}, {1, 2, 3}, 4},
        {"map shorter than the table", {1, 3, 5}, {0, 1, 0, 2}, {1, 2, 5}, 6},
        {"zero leaves an entry in place", {2, 4}, {0, 0, 0, 0, 1}, {2, 1}, 3},
    };
    for (const RemapCase& c : cases) {
        CConditionSet<CShapeExtra, 1> set;
        std::vector<CShapeExtra*> stored;
        for (unsigned key : c.keys) {
            CShapeExtra r;
            r.id = key;
            stored.push_back(set.add(key, r));
        }
        remapCollection(set, c.map);
        EXPECT_EQ(set.end(), c.expectedEnd) << c.name;
        for (unsigned i = 0; i < stored.size(); ++i) {
            EXPECT_EQ(set.at(c.expectedKeys[i]), stored[i]) << c.name << " record " << i;
        }
    }
    CConditionSet<CShapeExtra, 1> compacted;
    for (unsigned key : {1u, 3u, 5u}) {
        compacted.add(key, CShapeExtra{});
    }
    remapCollection(compacted, std::vector<unsigned>{0, 1, 0, 2, 0, 3});
    // address gives the slot itself: slot 4, past the new end of 4, holds null, and slot 3 holds
    // the record moved there from key 5.
    EXPECT_EQ(*compacted.address(4), nullptr);
    EXPECT_EQ(*compacted.address(3), compacted.at(3));
}

TEST(ConditionRecords, DefaultsFollowTheirTables) {
    const CMaterial m;
    EXPECT_EQ(m.id, 0u);
    EXPECT_EQ(m.type, 0);
    EXPECT_EQ(m.values[4], 0.0);
    const CShapeExtra s;
    EXPECT_EQ(s.value3, 1.0);
    EXPECT_EQ(s.shapeType, 1);
    const CBCThermalNode tn;
    EXPECT_EQ(tn.type, 1);
    EXPECT_EQ(tn.value, 293.0);
    const CBCThermalElem te;
    EXPECT_EQ(te.type, 1);
    EXPECT_EQ(te.value1, 0.0);
    EXPECT_EQ(te.value2, 293.0);
    EXPECT_EQ(te.value3, 0.0);
    const CBCFixed f;
    EXPECT_FALSE(f.fixed[5]);
    const CBCFluidNode fl;
    EXPECT_EQ(fl.values[3], 0.0);

    CMaterial copy;
    // The id comes first and the last argument lands in values[4].
    copy = CMaterial(4, 2, 1, 2, 3, 4, 5);
    EXPECT_EQ(copy.id, 4u);
    EXPECT_EQ(copy.values[4], 5.0);
}

TEST(CCondition, StartsEmptyWithItsDefaults) {
    const CCondition c;
    EXPECT_EQ(c.referenceTemperature, 293.0);
    EXPECT_EQ(c.solverSetting.solverType, 0);
    EXPECT_EQ(c.solverSetting.timeStep, 0.0);
    EXPECT_EQ(c.materials.end(), 0u);
    EXPECT_EQ(c.fluidNodeConditions.kind, 2);
    EXPECT_EQ(c.fixedNodeConditions.end(), 0u);
    // Even an empty set starts with one storage block.
    EXPECT_EQ(c.fluidNodeConditions.storage().blockCount(), 1u);
}

TEST(CSolverSetting, FindsTheExactWordOnly) {
    // Each case checks both the returned index and the solverType that findSolverType stores.
    const struct {
        const char* text;
        int expected;
    } cases[] = {{"webtube", 5}, {"Webtube", 5},  {"unknown", 0},         {"THERMAL", 0},
                 {"thermal", 1}, {" thermal", 1}, {"select_polish_1d", 4}};
    CSolverSetting s; // the cases run in order: an unknown text keeps the previous index
    for (const auto& c : cases) {
        EXPECT_EQ(s.findSolverType(c.text), c.expected) << c.text;
        EXPECT_EQ(s.solverType, c.expected) << c.text;
    }
}

} // namespace
