/*
 * Checks the mesh block readers of the condition sequencer (node, element, part) on LF and CRLF
 * files, and the checks readMeshBlocks and CVariousModelSequencer make over all blocks: repeated
 * ids, records naming absent nodes or elements, ids past the table limit and numbers that are not
 * finite. Tests of a single block first consume the opening tag line with readLine; whole-file
 * tests call readMeshBlocks or read(). The expected sink text is compared letter for letter.
 */
#include "CondFile.h"

#include "conditions/CVariousModelSequencer.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "support/MeshTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Ids = std::vector<unsigned>;

// Makes a part with Id 3, name pad and colour ff0000; reffer is an optional header line, and size
// need not match the data given.
std::string partBlock(const std::string& reffer, const std::string& size, const std::string& data) {
    return "<part>\nId = 3\nNAME = pad\nsize = " + size + "\ncolor = ff0000\n" + reffer +
           "<data>\n" + data + "</data>\n</part>\n";
}

// Returns null when the i-th child of the component group is not a component entity.
CComponentEntity* partAt(CModel& model, unsigned i) {
    return dynamic_cast<CComponentEntity*>(model.componentGroup->childAt(i));
}

class MeshBlocks : public ::testing::TestWithParam<bool> {};

// The reader stands on the line after the opening tag when a block reader starts.
TEST_P(MeshBlocks, NodeLinesNeedThreeFields) {
    CondFile cond("<node>\nformat = xyz\nsize = 9\n<data>\n7, 1.5, 2.5\n8, 1.5\nN9, 1, 2, 3, 4\n"
                  "10 1 2 3\n</data>\ntrailer\n</node>\nafter\n",
                  GetParam());
    cond.reader.readLine();
    ASSERT_TRUE(cond.sequencer.readNode());
    CNodeSet* nodes = cond.model->getNodeSet();
    // Node 7 has two coordinates and gets z 0; node 8 has one and is dropped; "N9" reads as 9 and
    // its fourth field is ignored; "10 1 2 3" has no commas, counts as one field and is dropped.
    // None of these raises a message.
    ASSERT_NE(nodes->find(7), nullptr);
    EXPECT_EQ(nodes->find(7)->y, 2.5);
    EXPECT_EQ(nodes->find(7)->z, 0.0);
    EXPECT_EQ(nodes->find(8), nullptr);
    EXPECT_EQ(nodes->find(9)->z, 3.0);
    EXPECT_EQ(nodes->find(10), nullptr);
    EXPECT_EQ(cond.messages.sink.pane, L"");
    // The reader ends past </node>, so the "trailer" line inside the block is skipped as well.
    EXPECT_EQ(cond.reader.readLine(), "after\n");
}

TEST_P(MeshBlocks, ElementKindsAndRejectedLines) {
    CondFile cond("<element>\nformat = free\nsize = 1\n<data>\n"
                  "tria, 5, 1, 2, 3\n"
                  "triangle, 6, 4, 5, 6, 99\n"
                  "tria, 7, 1, 2\n"
                  "TRIA, 8, 1, 2, 3\nhexa, 9, 1, 2, 3, 4, 5, 6, 7, 8\n"
                  "quad, 11, 1, 2, 3, 4\n"
                  "tetraline, 12, 1, 2\n"
                  "tetra, 13, 1, 2, 3, 4\n"
                  "rod, 14, 1, 2\n"
                  "tube, 15, 1, 2, 0.5, 0.25\n"
                  "tube, 16, 1, 2, 0.5\n"
                  "</data>\n</element>\n",
                  GetParam());
    cond.reader.readLine();
    ASSERT_TRUE(cond.sequencer.readElement());
    CElementSet* elements = cond.model->getElementSet();
    const struct {
        unsigned id, code, nodeCount;
    } stored[] = {{5, 3, 3},  {6, 3, 3},  {11, 4, 4}, {12, 2, 2},
                  {13, 5, 4}, {14, 2, 2}, {15, 2, 2}, {16, 2, 2}};
    // tria and triangle give code 3, quad 4, tetra 5; tetraline, rod and tube give code 2 with two
    // nodes. A triangle's extra node 99 is ignored. TRIA and hexa are dropped without a message,
    // and a tria with two nodes is dropped with one.
    for (const auto& s : stored) {
        CElement* element = elements->find(s.id);
        ASSERT_NE(element, nullptr) << s.id;
        EXPECT_EQ(element->code(), s.code) << s.id;
        EXPECT_EQ(element->nodeCount(), s.nodeCount) << s.id;
        EXPECT_EQ(element->partId, 0);
    }
    EXPECT_EQ(elements->find(6)->nodes[2], 6u);
    for (unsigned missing : {7u, 8u, 9u}) {
        EXPECT_EQ(elements->find(missing), nullptr) << missing;
    }
    auto& shapes = cond.model->condition.shapeExtras;
    ASSERT_NE(shapes.find(15), nullptr);
    EXPECT_EQ(shapes.find(15)->value1, 0.5);
    EXPECT_EQ(shapes.find(15)->value2, 0.25);
    EXPECT_EQ(shapes.find(15)->value3, 1.0);
    // A tube's two sizes go to value1 and value2 with value3 set to 1.0; with one size the element
    // is kept but gets no shape extra.
    EXPECT_EQ(shapes.find(16), nullptr);
    // The message names the section and quotes the line without its line end.
    EXPECT_EQ(cond.messages.sink.pane,
              L"\nError : Failure to read a element. A field is missing in <element>: "
              L"\"tria, 7, 1, 2\"."
              L"\nError : Failure to read a element. A field is missing in <element>: "
              L"\"tube, 16, 1, 2, 0.5\".");
}

TEST_P(MeshBlocks, PartsListElementsOrNodes) {
    const struct {
        std::string reffer;
        ComponentKind kind;
    } cases[] = {{"reffer = elem\n", ComponentKind::elementPart},
                 {"reffer = elements\n", ComponentKind::elementPart},
                 {"reffer = Node\n", ComponentKind::elementPart},
                 {"reffer = nodes\n", ComponentKind::nodePart},
                 {"reffer = node_elem\n", ComponentKind::nodePart}};
    for (const auto& c : cases) {
        CondFile cond(partBlock(c.reffer, "5", "10, 11\n12,,13\n"), GetParam());
        cond.reader.readLine();
        ASSERT_TRUE(cond.sequencer.readPart()) << c.reffer;
        CComponentEntity* part = partAt(*cond.model, 0);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->id, 3);
        EXPECT_EQ(part->name, L"pad");
        EXPECT_EQ(part->getColor(), 0xff0000u);
        EXPECT_EQ(part->getSecondColor(), 0xff0000u);
        EXPECT_EQ(part->kind, c.kind) << c.reffer;
        const Ids expected{10, 11, 12, 0, 13};
        // "12,,13" gives 0 for the empty field, which still counts, so five ids match size 5.
        // "elem", "elements" and "Node" give element parts; "nodes" and "node_elem" give node
        // parts.
        EXPECT_EQ(c.kind == ComponentKind::nodePart ? *part->nodeIds : *part->elementIds, expected);
        EXPECT_TRUE(
            (c.kind == ComponentKind::nodePart ? part->elementIds : part->nodeIds)->empty());
    }
}

TEST_P(MeshBlocks, PartSizeMismatchKeepsTheIdsRead) {
    CondFile cond(partBlock("reffer = elem\n", "3", "1 2 3\n") + "after\n", GetParam());
    cond.reader.readLine();
    EXPECT_FALSE(cond.sequencer.readPart());
    EXPECT_EQ(cond.messages.sink.pane,
              L"\nError : The item number of part\"pad\" was not Matched.");
    // "1 2 3" has no commas and yields only id 1; the part and the id read are kept, the block
    // reports false, and the reader still ends past </part>.
    EXPECT_EQ(*partAt(*cond.model, 0)->elementIds, Ids{1});
    EXPECT_EQ(cond.reader.readLine(), "after\n");
}

TEST_P(MeshBlocks, PartWithoutRefferStaysEmpty) {
    CondFile cond(partBlock("", "1", "1\n"), GetParam());
    cond.reader.readLine();
    // Without a reffer line the part is created empty and the read fails without a message.
    EXPECT_FALSE(cond.sequencer.readPart());
    CComponentEntity* part = partAt(*cond.model, 0);
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(part->elementIds->empty());
    EXPECT_EQ(cond.messages.sink.pane, L"");
}

TEST_P(MeshBlocks, MissingHeaderKeyMakesNothing) {
    CondFile cond("<node>\nsize = 1\n<data>\n1, 0, 0\n</data>\n</node>\n"
                  "<part>\nId = 1\nname = p\nsize = 0\n<data>\n</data>\n</part>\n",
                  GetParam());
    cond.reader.readLine();
    EXPECT_FALSE(cond.sequencer.readNode());
    // Without a format line readNode fails and leaves the reader on the first data line.
    EXPECT_EQ(cond.reader.readLine(), "1, 0, 0\n");
    EXPECT_EQ(cond.model->getNodeSet()->end(), 0u);
    // The part block lacks its color and reffer lines, so no component is made.
    EXPECT_FALSE(cond.sequencer.readMeshBlocks());
    EXPECT_EQ(cond.model->componentGroup->childCount(), 0u);
}

// Ids the model's tables cannot hold end their line with a message; the block goes on.
TEST_P(MeshBlocks, IdsBeyondTheTablesEndTheirLine) {
    CondFile cond("<node>\nformat = xyz\nsize = 2\n<data>\n4000000000, 1, 2\n1, 0, 0\n</data>\n"
                  "</node>\n<element>\nformat = free\nsize = 2\n<data>\n"
                  "rod, 4000000000, 1, 2\nrod, 2, 1, 1\n</data>\n</element>\n",
                  GetParam());
    EXPECT_TRUE(cond.sequencer.readMeshBlocks());
    // The node message names only the id, while the element message also quotes the line; node 1
    // and element 2 after them are stored, and the block reads true.
    EXPECT_EQ(cond.messages.sink.pane,
              L"\nError : Failure to read a node. Id 4000000000 is beyond the limit of 268435456 "
              L"ids of a model table."
              L"\nError : Failure to read a element. Id 4000000000 is beyond the limit of "
              L"268435456 ids of a model table in <element>: \"rod, 4000000000, 1, 2\".");
    EXPECT_NE(cond.model->getNodeSet()->find(1), nullptr);
    EXPECT_NE(cond.model->getElementSet()->find(2), nullptr);
}

// Ids past 32 bits are refused by the digits the file gives, before they could wrap into the
// ids of other nodes and elements, and a node or element id 0 is refused as no mesh file
// numbers from 0. A part entry of such an id goes alone and still counts towards the size; a
// part whose own Id would wrap is refused whole.
TEST_P(MeshBlocks, IdsThatWouldWrapOrAreZeroAreRefusedAsWritten) {
    CondFile cond("<node>\nformat = xyz\nsize = 7\n<data>\n1, 0, 0\n2, 1, 0\n3, 2, 0\n"
                  "4294967298, 7, 7, 0\n99999999999, 7, 7\n0, 5, 5\n4294967296, 5, 5\n</data>\n"
                  "</node>\n<element>\nformat = free\nsize = 4\n<data>\n"
                  "tube, 3, 4294967299, 2, 0.5, 0.25\nrod, 0, 1, 2\nrod, 4294967297, 1, 2\n"
                  "rod, 5, 1, 2\n</data>\n</element>\n" +
                      partBlock("reffer = elem\n", "3", "5, 4294967301, 5\n") +
                      "<part>\nId = 4294967299\nname = wrapped\nsize = 1\ncolor = ff\n"
                      "reffer = elem\n<data>\n5\n</data>\n</part>\n",
                  GetParam());
    const bool read = cond.sequencer.readMeshBlocks();
    const std::wstring node = L"\nError : Failure to read a node. Id ";
    const std::wstring element = L"\nError : Failure to read a element. Id ";
    const std::wstring beyond = L" is beyond the limit of 268435456 ids of a model table";
    const std::wstring zero = L" is no id: node and element ids start at 1";
    EXPECT_EQ(cond.messages.sink.pane,
              node + L"4294967298" + beyond + L"." + node + L"99999999999" + beyond + L"." + node +
                  L"0" + zero + L"." + node + L"4294967296" + beyond + L"." + element +
                  L"4294967299" + beyond +
                  L" in <element>: \"tube, 3, 4294967299, 2, 0.5, 0.25\"." + element + L"0" + zero +
                  L" in <element>: \"rod, 0, 1, 2\"." + element + L"4294967297" + beyond +
                  L" in <element>: \"rod, 4294967297, 1, 2\"." +
                  L"\nError : Failure to read a part entry. Part \"pad\" in <part>: Id 4294967301" +
                  beyond + L"." + L"\nError : Failure to read a part. Id 4294967299" + beyond +
                  L" in <part>.");
    // 4294967298 would wrap to node 2 and 4294967297 to element 1, so node 2 keeps x 1.0 and
    // element 1 is absent. Tube 3 fails on its node reference and leaves no shape extra.
    EXPECT_FALSE(read) << "the part of a wrapping id fails its block";
    EXPECT_EQ(cond.model->componentGroup->childCount(), 1u);
    CNodeSet* nodes = cond.model->getNodeSet();
    EXPECT_EQ(nodes->find(0), nullptr);
    ASSERT_NE(nodes->find(2), nullptr);
    EXPECT_EQ(nodes->find(2)->x, 1.0);
    CElementSet* elements = cond.model->getElementSet();
    for (unsigned refused : {0u, 1u, 3u}) {
        EXPECT_EQ(elements->find(refused), nullptr) << refused;
    }
    EXPECT_EQ(cond.model->condition.shapeExtras.find(3), nullptr);
    EXPECT_NE(elements->find(5), nullptr);
    // The part entry 4294967301 is refused but counts towards size 3, so no size mismatch is
    // reported and the ids kept are 5, 5.
    EXPECT_EQ(*partAt(*cond.model, 0)->elementIds, (Ids{5, 5}));
}

// A coordinate or a tube size that no finite number holds ends its line with a message; text
// that is no number at all still reads as 0.
TEST_P(MeshBlocks, CoordinatesAndTubeSizesThatAreNoFiniteNumbersEndTheirLine) {
    CondFile cond("<node>\nformat = xyz\nsize = 5\n<data>\n1, 0, 1e999, nan\n2, -INF, 0\n"
                  "3, 0, 0, NaN\n4, abc, 1, 2\n5, 1.#INF, 0\n</data>\n</node>\n"
                  "<element>\nformat = free\nsize = 1\n<data>\ntube, 9, 4, 4, 1e999, 0.25\n"
                  "</data>\n</element>\n",
                  GetParam());
    EXPECT_TRUE(cond.sequencer.readMeshBlocks());
    const std::wstring refused = L"\nError : Failure to read a node. A coordinate in <node> is "
                                 L"not a finite number: \"";
    EXPECT_EQ(cond.messages.sink.pane,
              refused + L"1, 0, 1e999, nan\"." + refused + L"2, -INF, 0\"." + refused +
                  L"3, 0, 0, NaN\"." + refused + L"5, 1.#INF, 0\"." +
                  L"\nError : Failure to read a element. A tube size is not a finite number in "
                  L"<element>: \"tube, 9, 4, 4, 1e999, 0.25\".");
    // Nodes written with 1e999, -INF, NaN and 1.#INF are refused; node 4's "abc" reads as x 0.
    // Tube 9 keeps its element but loses its shape extra.
    CNodeSet* nodes = cond.model->getNodeSet();
    for (unsigned id : {1u, 2u, 3u, 5u}) {
        EXPECT_EQ(nodes->find(id), nullptr) << id;
    }
    ASSERT_NE(nodes->find(4), nullptr);
    EXPECT_EQ(nodes->find(4)->x, 0.0);
    EXPECT_EQ(nodes->find(4)->z, 2.0);
    EXPECT_NE(cond.model->getElementSet()->find(9), nullptr);
    EXPECT_EQ(cond.model->condition.shapeExtras.find(9), nullptr);
}

TEST_P(MeshBlocks, PartsStampElementsAndTheFieldTakesTheDimension) {
    CondFile cond("<node>\n" // a block tag in capitals starts nothing
                  "<Part>\n"
                  "<element>\nformat = f\nsize = 4\n<data>\ntria, 9, 1, 2, 3\nrod, 4, 1, 2\n"
                  "tria, 2, 1, 2, 3\nquad, 6, 1, 2, 3, 4\n</data>\n</element>\n" +
                      partBlock("reffer = elem\n", "3", "2, 5, 9\n") +
                      "<part>\nId = 8\nname = n\nsize = 1\ncolor = ff\nreffer = node\n<data>\n"
                      "6\n</data>\n</part>\n",
                  GetParam());
    cond.model->condition.solverSetting.dimension = 2;
    cond.reader.readLine();
    ASSERT_TRUE(cond.sequencer.readMeshBlocks());
    CComponentEntity field(0, L"FIELD");
    cond.sequencer.assignElementParts(&field);
    // Dimension 2 puts the tria and quad elements into the field in ascending id order, not file
    // order (9, 2, 6), leaving out rod 4. Part pad stamps partId 3 on elements 2 and 9, and
    // element 6 keeps 0.
    EXPECT_EQ(*field.elementIds, (Ids{2, 6, 9}));
    CElementSet* elements = cond.model->getElementSet();
    EXPECT_EQ(elements->find(2)->partId, 3);
    EXPECT_EQ(elements->find(9)->partId, 3);
    EXPECT_EQ(elements->find(6)->partId, 0);
    EXPECT_EQ(elements->find(4)->partId, 0);
    cond.model->condition.solverSetting.dimension = 1;
    CComponentEntity lines(0, L"lines");
    cond.sequencer.assignElementParts(&lines);
    // With dimension 1 only the rod element is collected.
    EXPECT_EQ(*lines.elementIds, Ids{4});
}

// Over all blocks, each id counted once however often it repeats.
TEST_P(MeshBlocks, IdsGivenTwiceKeepTheLaterRecordAndAreCountedInOneLine) {
    const std::string nodes = "<node>\nformat = xyz\nsize = 6\n<data>\n1, 0, 0\n2, 0, 0\n1, 5, 0\n"
                              "3, 0, 0\n3, 0, 0\n3, 7, 0\n</data>\n</node>\n";
    const auto elements = [](const std::string& lines) {
        return "<element>\nformat = free\nsize = 1\n<data>\n" + lines + "</data>\n</element>\n";
    };
    const struct {
        std::string text;
        const wchar_t* pane;
    } cases[] = {
        {nodes + elements("rod, 5, 1, 2\ntria, 6, 1, 2, 3\n") + elements("rod, 5, 2, 3\n"),
         L"\nWarnning : 1 element id and 2 node ids were given more than once (the first: "
         L"element 5, node 1); the later record of each is kept."},
        {elements("rod, 5, 2, 3\nrod, 5, 2, 3\n"),
         L"\nWarnning : 1 element id was given more than once (the first: element 5); the later "
         L"record of each is kept."},
    };
    for (const auto& c : cases) {
        CondFile cond(c.text, GetParam());
        // In the first case node 1 appears twice and node 3 three times, giving 2 node ids, and
        // element 5 repeats across two element blocks, giving 1. The warning names the first of
        // each kind and uses singular wording when the count is 1.
        EXPECT_TRUE(cond.sequencer.readMeshBlocks());
        EXPECT_EQ(cond.messages.sink.pane, c.pane);
        EXPECT_EQ(cond.model->getElementSet()->find(5)->nodes[0], 2u);
    }
    CondFile cond(nodes, GetParam());
    cond.sequencer.readMeshBlocks();
    // The later record wins: node 1 gets x 5 and node 3 gets x 7.
    EXPECT_EQ(cond.model->getNodeSet()->find(1)->x, 5.0);
    EXPECT_EQ(cond.model->getNodeSet()->find(3)->x, 7.0);
}

// The blocks may stand in any order: node 7 comes after the element that names it.
TEST_P(MeshBlocks, RecordsThatNameAMissingNodeAreRefusedAfterTheLastBlock) {
    std::string text = mesh_test::fixture("thermal.cond", "conditions");
    const auto edit = [&text](const std::string& from, const std::string& to) {
        ASSERT_NE(text.find(from), std::string::npos) << from;
        text.replace(text.find(from), from.size(), to);
    };
    // These edits add thermal row id 9, element 4 naming node 9, element 5 naming node 7, element
    // 4 in one part and node 9 in another; a node block giving node 7 is appended at the end.
    edit("row = 2\ncol = 2\n<data>\n1, 300.0\n4, 300.0\n",
         "row = 3\ncol = 2\n<data>\n1, 300.0\n9, 300.0\n4, 300.0\n");
    edit("rod, 3, 1, 4\n", "rod, 3, 1, 4\nrod, 4, 6, 9\nrod, 5, 1, 7\n");
    edit("size = 1\ncolor = ff0000\nreffer = elem\n<data>\n2\n",
         "size = 2\ncolor = ff0000\nreffer = elem\n<data>\n2, 4\n");
    edit("size = 2\ncolor = 00ff00\nreffer = node\n<data>\n1, 4\n",
         "size = 3\ncolor = 00ff00\nreffer = node\n<data>\n1, 9, 4\n");
    text += "<node>\nformat = xyz\nsize = 1\n<data>\n7, 3.0, 0.0, 0.0\n</data>\n</node>\n";
    CondFile cond(text, GetParam());
    CVariousModelSequencer sequencer(cond.model.get(), &cond.reader);
    ASSERT_TRUE(sequencer.read());
    const std::wstring missing = L" names node 9, which no line of <node> gives.";
    EXPECT_EQ(cond.messages.sink.pane,
              L"\n\nMesh : plate\n\nError : Failure to read a element. Element 4 in <element>" +
                  missing +
                  L"\nError : Failure to read a part entry. Part \"right\" in <part> names "
                  L"element 4, which no line of <element> gives."
                  L"\nError : Failure to read a part entry. Part \"edge\" in <part>" +
                  missing + L"\nError : failure to read <thermal_bc>. Row 2" + missing);
    // Element 4 is refused but element 5 is kept, since node 7 arrives in a later block. The parts
    // lose only the refused entries. Thermal row 2 leaves key 2 empty, and row 3 (node 4) keeps
    // key 3.
    CElementSet* elements = cond.model->getElementSet();
    EXPECT_EQ(elements->find(4), nullptr);
    EXPECT_NE(elements->find(5), nullptr);
    EXPECT_EQ(*partAt(*cond.model, 2)->elementIds, (Ids{2}));
    EXPECT_EQ(*partAt(*cond.model, 3)->nodeIds, (Ids{1, 4}));
    auto& rows = cond.model->condition.thermalNodeConditions;
    EXPECT_EQ(rows.find(2), nullptr);
    EXPECT_EQ(rows.find(3)->id, 4u);
    EXPECT_EQ(rows.find(0)->id, 0u); // the zero record names no node of the file
}

// The table ends after the elements kept, as it would without the refused line: the tube
// network numbers its rods on from its end, and walked, rod by rod, every id left empty.
TEST_P(MeshBlocks, ARefusedElementLeavesNoEmptyIdsAtTheEndOfTheTable) {
    const std::string plain = mesh_test::fixture("thermal.cond", "conditions");
    std::string refused = plain;
    refused.insert(refused.find("</data>\n</element>"), "rod, 10000000, 1, 9\n");
    const auto elementEnd = [this](const std::string& text) {
        CondFile cond(text, GetParam());
        CVariousModelSequencer sequencer(cond.model.get(), &cond.reader);
        EXPECT_TRUE(sequencer.read());
        return cond.model->getElementSet()->end();
    };
    // The refused rod 10000000 names the absent node 9; the table still ends at 4, as it does
    // without that line, and not past that id.
    EXPECT_EQ(elementEnd(plain), 4u);
    EXPECT_EQ(elementEnd(refused), 4u);
}

INSTANTIATE_TEST_SUITE_P(LineEnds, MeshBlocks, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "CRLF" : "LF"; });

} // namespace
