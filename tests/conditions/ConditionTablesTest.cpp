/*
 * Checks the condition sequencer's table readers on sections built by table(), each run once with
 * LF and once with CRLF line ends. Every test writes a file through CondFile, sets the solver type
 * where the reader depends on it, and calls the read methods in file order, since a read only
 * searches forward. It then counts stored records with storedCount and compares the sink's pane
 * with the exact error lines.
 */
#include "CondFile.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The row count always equals the rows given; col may be set below the fields a row holds, which
// the reader then rejects.
std::string table(const std::string& tag, int columns, const std::vector<std::string>& rows) {
    std::string text = "<" + tag + ">\nname = " + tag + "\nrow = " + std::to_string(rows.size()) +
                       "\ncol = " + std::to_string(columns) + "\n<data>\n";
    for (const std::string& row : rows) {
        text += row + "\n";
    }
    return text + "</data>\n</" + tag + ">\n";
}

// Counts only keys whose record exists, so keys left empty by rejected rows are skipped, unlike
// end(), which also counts them.
template <class Set> unsigned storedCount(Set& set) {
    unsigned n = 0;
    for (unsigned key = 0; key < set.end(); ++key) {
        n += set.find(key) != nullptr ? 1 : 0;
    }
    return n;
}

// The parameter is true for a CRLF file.
class ConditionTables : public ::testing::TestWithParam<bool> {};

TEST_P(ConditionTables, ThermalRowsTakeKeysFromOneBesideTheZeroRecord) {
    CondFile cond(table("thermal_elem_bc", 5, {"4, 3.9, 1, 2, 12mm", "5, -2, x, 0, 0"}) +
                      table("THERMAL_NODE_BC", 4, {"-7, 2.5e3, 9, 9", "N12, 300", "abc, x"}),
                  GetParam());
    cond.withSolverType(1);
    ASSERT_TRUE(cond.sequencer.readThermalConditions());
    auto& nodes = cond.model->condition.thermalNodeConditions;
    // Three rows plus the zero record at key 0 make 4. Rows take keys 1, 2 and 3 in file order,
    // whatever their id: "-7" reads as id 7, "N12" as 12, and "abc" as id 0 with value 0.
    EXPECT_EQ(storedCount(nodes), 4u);
    const CBCThermalNode* zero = nodes.find(0);
    EXPECT_EQ(zero->id, 0u);
    EXPECT_EQ(zero->type, 0);
    EXPECT_EQ(zero->value, 0.0);
    const struct {
        unsigned key, id;
        double value;
    } expected[] = {{1, 7, 2500.0}, {2, 12, 300.0}, {3, 0, 0.0}};
    for (const auto& e : expected) {
        EXPECT_EQ(nodes.find(e.key)->id, e.id);
        EXPECT_EQ(nodes.find(e.key)->type, 2);
        EXPECT_EQ(nodes.find(e.key)->value, e.value);
    }
    auto& elements = cond.model->condition.thermalElementConditions;
    EXPECT_EQ(storedCount(elements), 3u);
    // The type comes from the second field as a whole number, 3.9 giving 3, and "12mm" still reads
    // as 12. The upper-case THERMAL_NODE_BC tag above is found as well.
    EXPECT_EQ(elements.find(1)->type, 3);
    EXPECT_EQ(elements.find(1)->value3, 12.0);
    EXPECT_EQ(elements.find(2)->type, -2);
    EXPECT_EQ(cond.messages.sink.pane, L"");
    EXPECT_EQ(cond.reader.lineNumber(), 1);
}

TEST_P(ConditionTables, MechanicalTablesAndTheZeroBasedSupplementKey) {
    CondFile cond(
        table("mechanical_node_bc", 7, {"3, 1, 2, 3, 4, 5, 6"}) +
            table("mechanical_elem_bc", 2, {"8, 0.5"}) +
            table("fixed_node_bc", 7, {"5, 1, 0, 1, 0, 0, 1", "6, 01, 1.0, -1, 2, yes, "}) +
            table("supplement", 3, {"10, 0.1, 0.2", "11, 0.3, 0.4"}),
        GetParam());
    cond.withSolverType(3);
    ASSERT_TRUE(cond.sequencer.readMechanicalConditions());
    CCondition& c = cond.model->condition;
    const CBCMechanicalNode* node = c.mechanicalNodeConditions.find(1);
    EXPECT_EQ(node->id, 3u);
    EXPECT_EQ(node->first[0], 1.0);
    EXPECT_EQ(node->second[2], 6.0);
    // Mechanical node conditions keep a record at key 0, while element conditions put their first
    // row at key 1 and leave key 0 empty.
    EXPECT_NE(c.mechanicalNodeConditions.find(0), nullptr);
    EXPECT_EQ(c.mechanicalElementConditions.find(1)->value, 0.5);
    EXPECT_EQ(c.mechanicalElementConditions.find(0), nullptr);
    const bool first[6] = {true, false, true, false, false, true};
    // Expected flags of row "01, 1.0, -1, 2, yes, ": 01, 1.0 and -1 read as set; 2, yes and an
    // empty field do not.
    const bool second[6] = {true, true, true, false, false, false};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(c.fixedNodeConditions.find(1)->fixed[i], first[i]) << i;
        EXPECT_EQ(c.fixedNodeConditions.find(2)->fixed[i], second[i]) << i;
    }
    const CShapeExtra* s0 = c.shapeExtras.find(0);
    const CShapeExtra* s1 = c.shapeExtras.find(1);
    ASSERT_NE(s0, nullptr);
    ASSERT_NE(s1, nullptr);
    EXPECT_EQ(s0->id, 10u);
    EXPECT_EQ(s1->id, 11u);
    EXPECT_EQ(s1->value2, 0.4);
    // value3 and shapeType are not in the file: every supplement record is expected to carry 1.0
    // and 1.
    EXPECT_EQ(s1->value3, 1.0);
    EXPECT_EQ(s1->shapeType, 1);
}

// The material read leaves the reader after its end tag; the inlet read that follows finds
// only a section after it.
TEST_P(ConditionTables, MaterialByIdAndTheRunningInletKey) {
    CondFile cond(table("material", 7,
                        {"3, 1, 1, 2, 3, 4, 5", "1, 2, 0, 0, 0, 0, 0", "3, 9, 7, 0, 0, 0, 0"}) +
                      "next line\n" +
                      table("inlet_node_bc", 6,
                            {"0, 1.5, 4, 1, 2, 3", "5, 2.5, 5, 0, 0, 0", "0, 3.5, 6, 0, 0, 0",
                             "7, 4.5, 7, 0, 0, 9"}),
                  GetParam());
    ASSERT_TRUE(cond.sequencer.readMaterial());
    std::string next;
    ASSERT_TRUE(cond.reader.getLine(next));
    EXPECT_EQ(next, "next line\n");
    ASSERT_TRUE(cond.sequencer.readInlet());
    CCondition& c = cond.model->condition;
    // Materials are keyed by their id, so the second row for id 3 replaces the first, and id 2 has
    // no record.
    EXPECT_EQ(c.materials.find(1)->type, 2);
    EXPECT_EQ(c.materials.find(3)->type, 9);
    EXPECT_EQ(c.materials.find(3)->values[0], 7.0);
    EXPECT_EQ(c.materials.find(2), nullptr);
    auto& inlets = c.fluidNodeConditions;
    // An inlet row with id 0 goes to key 0, so the later such row (code 6) replaces the first;
    // other rows take running keys from 1, and id 5 and id 7 get keys 1 and 2.
    EXPECT_EQ(inlets.find(0)->code, 6);
    EXPECT_EQ(inlets.find(1)->id, 5u);
    EXPECT_EQ(inlets.find(2)->id, 7u);
    EXPECT_EQ(inlets.find(2)->values[2], 9.0);
    EXPECT_EQ(inlets.find(2)->values[3], 4.5); // the second column comes last
    EXPECT_EQ(inlets.end(), 3u);
}

TEST_P(ConditionTables, InletBeforeMaterialIsNotFound) {
    CondFile cond(table("inlet_node_bc", 6, {"1, 1, 1, 1, 1, 1"}) +
                      table("material", 7, {"1, 1, 1, 1, 1, 1, 1"}),
                  GetParam());
    ASSERT_TRUE(cond.sequencer.readMaterial());
    // readMaterial leaves the reader after the material section, so the earlier inlet section is
    // not found again.
    EXPECT_FALSE(cond.sequencer.readInlet());
}

TEST_P(ConditionTables, TooFewColumnsRejectEveryRow) {
    CondFile cond(table("thermal_node_bc", 1, {"1, 2", "3, 4"}) + table("thermal_elem_bc", 5, {}),
                  GetParam());
    cond.withSolverType(1);
    EXPECT_TRUE(cond.sequencer.readThermalConditions());
    // Col 1 is too few for every row, so both rows fail with one line each, naming <thermal_bc>
    // rather than the tag; the empty element table adds none, and the group still returns true.
    EXPECT_EQ(cond.messages.sink.pane, L"\nError : failure to read <thermal_bc>."
                                       L"\nError : failure to read <thermal_bc>.");
    EXPECT_EQ(storedCount(cond.model->condition.thermalNodeConditions), 1u);
}

// A missing section leaves the reader at the end of the file, so the sections after it are
// not found either.
TEST_P(ConditionTables, MissingSectionFailsTheSectionsAfterIt) {
    CondFile cond(table("mechanical_elem_bc", 2, {"1, 1"}) + table("fixed_node_bc", 7, {}) +
                      table("supplement", 3, {}),
                  GetParam());
    cond.withSolverType(2);
    EXPECT_FALSE(cond.sequencer.readMechanicalConditions());
    // The message for the fixed_node_bc tag names <mechanical_fixed_bc>.
    EXPECT_EQ(cond.messages.sink.pane, L"\nError : failure to read <mechanical_node_bc>"
                                       L"\nError : failure to read <mechanical_elem_bc>"
                                       L"\nError : failure to read <mechanical_fixed_bc>"
                                       L"\nError : failure to read <supplement>");
}

TEST_P(ConditionTables, OtherSolverTypesReadNoGroup) {
    // With these types neither group reads anything, so an empty file succeeds without a message.
    for (int type : {0, 4, 5}) {
        CondFile cond("", GetParam());
        cond.withSolverType(type);
        EXPECT_TRUE(cond.sequencer.readThermalConditions());
        EXPECT_TRUE(cond.sequencer.readMechanicalConditions());
        EXPECT_EQ(cond.messages.sink.pane, L"");
    }
}

// An id the model's tables cannot hold ends its row with a message that names it as written,
// before a value past 32 bits could wrap into another id (4294967299 into material 3); the
// rows around it are kept. A flag past 32 bits is no 1 either.
TEST_P(ConditionTables, IdsBeyondTheTablesEndTheirRowBeforeTheyWrap) {
    CondFile cond(
        table("material", 7,
              {"1, 1, 0, 0, 0, 0, 0", "4000000000, 1, 0, 0, 0, 0, 0",
               "4294967299, 1, 0, 0, 0, 0, 0", "2, 1, 0, 0, 0, 0, 0"}) +
            table("inlet_node_bc", 6, {"0, 42.0, 1, 0, 0, 0", "4294967297, 21.0, 1, 0, 0, 0"}) +
            table("fixed_node_bc", 7, {"1, 4294967297, 1, 0, 0, 0, 0"}),
        GetParam());
    ASSERT_TRUE(cond.sequencer.readMaterial());
    ASSERT_TRUE(cond.sequencer.readInlet());
    ASSERT_TRUE(cond.sequencer.readFixedNode());
    const std::wstring beyond = L" is beyond the limit of 268435456 ids of a model table.";
    EXPECT_EQ(cond.messages.sink.pane,
              L"\nError : failure to read <material>. Id 4000000000" + beyond +
                  L"\nError : failure to read <material>. Id 4294967299" + beyond +
                  L"\nError : failure to read <inlet_node_bc>. Id 4294967297" + beyond);
    CCondition& c = cond.model->condition;
    EXPECT_EQ(storedCount(c.materials), 2u);
    EXPECT_NE(c.materials.find(1), nullptr);
    EXPECT_NE(c.materials.find(2), nullptr);
    EXPECT_EQ(storedCount(c.fluidNodeConditions), 1u);
    EXPECT_NE(c.fluidNodeConditions.find(0), nullptr);
    // 4294967297 as a flag reads as unset and raises no message, and the next flag is still read.
    EXPECT_FALSE(c.fixedNodeConditions.find(1)->fixed[0]);
    EXPECT_TRUE(c.fixedNodeConditions.find(1)->fixed[1]);
}

// A real that no finite number holds rejects its row with a line that names it; the rows
// around it are kept, and text that is no number still reads as 0.
TEST_P(ConditionTables, RealsThatAreNoFiniteNumbersRejectTheirRow) {
    CondFile cond(
        table("supplement", 3, {"10, 0.1, 0.2", "11, 1e999, 0.4", "12, 0.5, -inf", "13, x, 0.6"}) +
            table("material", 7, {"1, 1, nan, 0, 0, 0, 0", "2, 1, 0, 0, 0, 0, 0"}),
        GetParam());
    ASSERT_TRUE(cond.sequencer.readSupplement());
    ASSERT_TRUE(cond.sequencer.readMaterial());
    EXPECT_EQ(cond.messages.sink.pane,
              L"\nError : failure to read <supplement>. Row 2: \"1e999\" is not a finite number."
              L"\nError : failure to read <supplement>. Row 3: \"-inf\" is not a finite number."
              L"\nError : failure to read <material>. Row 1: \"nan\" is not a finite number.");
    CCondition& c = cond.model->condition;
    EXPECT_EQ(storedCount(c.shapeExtras), 2u);
    // Rejected rows still use up their key: rows 2 and 3 leave keys 1 and 2 empty, and row 4 lands
    // at key 3 with "x" read as 0. The row numbers in the messages count from 1 within the table.
    EXPECT_EQ(c.shapeExtras.find(3)->value1, 0.0);
    EXPECT_EQ(c.materials.find(1), nullptr);
    EXPECT_NE(c.materials.find(2), nullptr);
}

INSTANTIATE_TEST_SUITE_P(LineEnds, ConditionTables, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "CRLF" : "LF"; });

} // namespace
