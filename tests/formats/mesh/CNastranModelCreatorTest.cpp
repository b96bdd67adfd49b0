/*
 * Tests for the Nastran bulk-data reader. It turns GRID cards into nodes and element cards, with
 * their continuation lines, into elements. It builds component families from property ids and from
 * the $HMNAME, $HMCOLOR and $HMMOVE comment records. Each test hands text to readNastran, which
 * reads it through the shared readWith helper, then checks the nodes, elements, families and
 * console messages of the result. Messages are compared character for character, so wording, line
 * numbers and counts all matter. Later tests write the model back out with the Nastran and STL
 * writers, open missing files, and append a file into an existing model.
 */
#include "formats/mesh/CNastranModelCreator.h"
#include "formats/mesh/CNastranFileWriter.h"
#include "formats/mesh/CSTLFileWriter.h"
#include "foundation/CRgb.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "support/ConsoleCapture.h"
#include "support/LineEnds.h"
#include "support/MeshTestSupport.h"
#include "support/ScratchFile.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace mesh_test;

namespace {

// Wraps readWith for the Nastran creator. The returned Read holds the model, the captured messages
// and the path those messages quote.
Read readNastran(const std::string& text) {
    return readWith<CNastranModelCreator>(text, L"part.nas");
}

// A child that is not a CComponentEntity becomes nullptr here, so tests assert before using an
// entry. Tests index the result by ascending family id, even where cards created the families in
// another order.
std::vector<CComponentEntity*> families(const CEntityGroup& group) {
    std::vector<CComponentEntity*> out;
    for (CEntityNode* child : group.getChildren()) {
        out.push_back(dynamic_cast<CComponentEntity*>(child));
    }
    return out;
}

// Field k of a small-field card starts at column 8k.
std::string card(const std::string& word, const std::vector<std::string>& fields) {
    // The word is padded or cut to eight columns, and each field is right-aligned in eight more.
    // For example, card("GRID", {"1", "", "1.0"}) gives "GRID", four blanks, "       1", eight
    // blanks, "     1.0", then a line feed.
    std::string line = word;
    line.resize(8, ' ');
    for (const std::string& field : fields) {
        // The min keeps the padding count from wrapping below zero. A field longer than eight is
        // appended whole and pushes every later field right.
        line += std::string(8 - std::min<std::size_t>(8, field.size()), ' ') + field;
    }
    return line + "\n";
}

} // namespace

TEST(CNastranModelCreator, ReadsHyperMeshBulkDataWithLfAndCrLf) {
    const std::string text = fixture("hypermesh.nas", "nastran");
    ASSERT_FALSE(text.empty());
    // The same fixture is read with LF and then with CRLF line ends, and every expectation must
    // hold for both.
    for (const std::string& variant : {text, withCrLf(text)}) {
        Read read = readNastran(variant);
        ASSERT_NE(read.model, nullptr);
        CModel& model = *read.model;
        EXPECT_EQ(read.messages, "");
        EXPECT_EQ(model.name, L"") << "the tree is built again";
        EXPECT_EQ(model.root->name, L"Root");

        CNodeSet* nodes = model.getNodeSet();
        EXPECT_EQ(nodes->end(), 10u);
        ASSERT_NE(nodes->find(9), nullptr);
        EXPECT_EQ(nodes->find(9)->x, 2.5);
        EXPECT_EQ(nodes->find(9)->y, -1.5);
        EXPECT_EQ(nodes->find(9)->z, 0.25);

        // Each pair is an element id and the type code the reader must give it; elements 6 and 7
        // share a code.
        const std::vector<std::pair<unsigned, unsigned>> codes = {{1, 4}, {2, 3}, {3, 6}, {4, 5},
                                                                  {5, 7}, {6, 2}, {7, 2}, {8, 0}};
        for (auto [id, code] : codes) {
            ASSERT_NE(model.getElementSet()->find(id), nullptr) << id;
            EXPECT_EQ(model.getElementSet()->find(id)->code(), code) << id;
        }
        EXPECT_EQ(nodesOf(model, 3), (std::vector<unsigned>{1, 2, 3, 4, 5, 6, 7, 8}));
        // For the CWELD only its GA and GB fields become nodes, so element 7 has two.
        EXPECT_EQ(nodesOf(model, 7), (std::vector<unsigned>{3, 4})) << "CWELD's GA and GB";
        EXPECT_EQ(model.getElementSet()->find(8)->partId, -1);
        EXPECT_EQ(model.getElementSet()->find(5)->partId, 3);

        const std::vector<CComponentEntity*> parts = families(*model.componentGroup);
        ASSERT_EQ(parts.size(), 4u);
        const std::vector<int> ids = {1, 2, 3, 4};
        // Families 2 and 4 get no $HMNAME record in the fixture, so their names stay empty.
        const std::vector<std::wstring> names = {L"plate", L"", L"solid", L""};
        for (std::size_t i = 0; i < parts.size(); ++i) {
            ASSERT_NE(parts[i], nullptr);
            EXPECT_EQ(parts[i]->id, ids[i]);
            EXPECT_EQ(parts[i]->name, names[i]);
        }
        EXPECT_EQ(parts[0]->getColor(), paletteColor(3)) << "named before, so coloured";
        EXPECT_EQ(parts[2]->getColor(), 0xFFFFFFu) << "index 16 is white";
        EXPECT_EQ(*parts[2]->elementIds, (std::vector<unsigned>{3, 4, 5}));
        // Family 4 lists its own cards' elements 6 and 7 first, then the ids 11 to 22 from its
        // HMMOVE record, in that order.
        std::vector<unsigned> moved = {6, 7};
        for (unsigned id = 11; id <= 22; ++id) {
            moved.push_back(id);
        }
        EXPECT_EQ(*parts[3]->elementIds, moved) << "HMMOVE adds twelve ids";
    }
}

TEST(CNastranModelCreator, UnknownLabelsAreReportedAsWrittenAndReadOver) {
    // The lines are an empty line, a large-field GRID*, a comma-separated GRID, a mixed-case
    // PSolid and ENDDATA. After those come an indented lower-case grid with Nastran short
    // exponents, a Grid with blank fields, and two comment lines.
    const std::string text = "\n"
                             "GRID*   1\n"
                             "GRID,1,,0.,0.,0.\n"
                             "PSolid  1\n"
                             "ENDDATA\n"
                             "  grid  5               1.5-3   -2.+4   1.0D-3\n"
                             "Grid    \n"
                             "$ a plain comment\n"
                             "$\n";
    Read read = readNastran(text);
    ASSERT_NE(read.model, nullptr);
    // Each unknown label is quoted from the line's first eight columns, trimmed, so the free-field
    // line shows "GRID,1,," and the empty line shows nothing. Comment lines and ENDDATA are not
    // reported.
    EXPECT_EQ(read.messages, "\nUnknown label. : \n"
                             "\nUnknown label. : GRID*\n"
                             "\nUnknown label. : GRID,1,,\n"
                             "\nUnknown label. : PSolid\n");
    CNodeSet* nodes = read.model->getNodeSet();
    ASSERT_NE(nodes->find(5), nullptr) << "an indented word, and lines after ENDDATA";
    // "1.5-3" reads as 1.5e-3 and "-2.+4" as -2.0e4, both without an E. The "D" exponent of
    // "1.0D-3" is read like "E".
    EXPECT_EQ(nodes->find(5)->x, 1.5e-3);
    EXPECT_EQ(nodes->find(5)->y, -2.0e4);
    EXPECT_EQ(nodes->find(5)->z, 1.0e-3);
    // The "Grid" line has a blank id field, which the reader takes as 0, so it makes node 0.
    ASSERT_NE(nodes->find(0), nullptr) << "a blank id is node 0";
    EXPECT_TRUE(read.model->componentGroup->getChildren().empty());
}

TEST(CNastranModelCreator, ElementFieldsAndContinuations) {
    // Element 1 is given twice; its second card's node fields "-12" and "12.0" are expected to
    // read as node 12. Each CHEXA carries eight nodes, six on the card and two on a continuation
    // whose label matches the card's last field. The second continuation ends the text without a
    // line feed.
    const std::string text =
        card("CTRIA3", {"1", "", "4", "5", "6"}) + card("CTRIA3", {"1", "", "-12", "12.0", "3"}) +
        card("CHEXA", {"2", "7", "1", "2", "3", "4", "5", "6", "+E5"}) + card("+E5", {"7", "8"}) +
        card("CHEXA", {"3", "7", "1", "2", "3", "4", "5", "6", "+1"}) + "+1      7       8";
    Read read = readNastran(text);
    ASSERT_NE(read.model, nullptr);
    // An id given twice is counted once, and the message names the first such id.
    EXPECT_EQ(read.messages, "Warnning : 1 element id was given more than once (the first: "
                             "element 1); the later record of each is kept.\n");
    EXPECT_EQ(nodesOf(*read.model, 1), (std::vector<unsigned>{12, 12, 3})) << "the later card wins";
    EXPECT_EQ(nodesOf(*read.model, 2), (std::vector<unsigned>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(nodesOf(*read.model, 3), (std::vector<unsigned>{1, 2, 3, 4, 5, 6, 7, 8}))
        << "a continuation on a last line without its line feed";
    const std::vector<CComponentEntity*> parts = families(*read.model->componentGroup);
    ASSERT_EQ(parts.size(), 2u);
    // The blank property field puts element 1 in family 0. Because the second card replaces the
    // first, family 0 lists element 1 only once.
    EXPECT_EQ(parts[0]->id, 0) << "a blank property field is family 0";
    EXPECT_EQ(*parts[0]->elementIds, (std::vector<unsigned>{1})) << "the later card alone";
    EXPECT_EQ(*parts[1]->elementIds, (std::vector<unsigned>{2, 3}));
}

// Comment lines may stand between a card and its continuation; a HyperMesh record there is
// read where it stands.
TEST(CNastranModelCreator, CommentLinesBetweenACardAndItsContinuationAreLookedPast) {
    // The CHEXA's continuation follows in rest. After it comes a GRID with a negative id, which is
    // a bad line, so its reported line number shows how many lines the reader counted.
    const std::string hexa = card("CHEXA", {"1", "3", "1", "2", "3", "4", "5", "6", "+C1"});
    const std::string rest = card("+C1", {"7", "8"}) + card("GRID", {"-3"});
    const struct {
        std::string between;
        // This is a 1-based line number. With nothing in between, the lines are CHEXA 1, +C1 2 and
        // GRID 3.
        int badLine; // of the GRID after the card
        const wchar_t* name;
    } cases[] = {
        {"", 3, L""},
        {"$ a comment\n", 4, L""},
        {"$ a comment long enough to reach past the node fields of a continuation line\n", 4, L""},
        {"$$\n$\n$ two more\n", 6, L""},
        {"$HMNAME COMP                   3\"three\"\n", 4, L"three"},
    };
    for (const auto& c : cases) {
        const std::string text = hexa + c.between + rest;
        Read read = readNastran(text);
        ASSERT_NE(read.model, nullptr);
        EXPECT_EQ(nodesOf(*read.model, 1), (std::vector<unsigned>{1, 2, 3, 4, 5, 6, 7, 8})) << text;
        EXPECT_EQ(read.messages,
                  "Line : " + std::to_string(c.badLine) + " \"" + card("GRID", {"-3"}) + "\"\n")
            << text;
        const std::vector<CComponentEntity*> parts = families(*read.model->componentGroup);
        ASSERT_EQ(parts.size(), 1u) << text;
        EXPECT_EQ(parts[0]->name, c.name) << text;
    }

    Read read = readNastran(card("GRID", {"1"}) + hexa + "$ the continuation never comes\n");
    ASSERT_NE(read.model, nullptr);
    EXPECT_EQ(read.messages, "Line : 2 \"" + hexa + "\"\n") << "the number of the card's line";
}

// An HMMOVE record goes on only over lines that carry nothing before their ids but "$" (or
// blanks): the line after it is read as what it is, however full the record's last line.
TEST(CNastranModelCreator, AnHmMoveRecordEndsBeforeTheNextCardOrRecord) {
    // This is a full id line: "$" fills the eight-column label field, and nine ids fill fields 2
    // to 10, so the line is 80 columns.
    const std::string full =
        "$              1       2       3       4       5       6       7       8"
        "       9\n";
    std::string blankLabel = full;
    // The same line with a blank label must also continue the record. Its next line holds 10 in
    // field 2.
    blankLabel[0] = ' ';
    const std::vector<unsigned> nine = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const struct {
        std::string record;
        std::vector<unsigned> moved;
    } cases[] = {
        {full, nine},
        {full + "$             10      11\n", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {blankLabel + "              10\n", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {full + "$$\n", nine},
        {"", {}},
    };
    const std::string named = "$HMNAME COMP                   3\"three\"\n";
    for (const auto& c : cases) {
        // Each record is followed by ENDDATA, by a name record for family 3, or by a CROD in
        // family 3. None of these may be taken as more ids.
        for (const std::string& after : {std::string("ENDDATA\n"), named + "ENDDATA\n",
                                         card("CROD", {"2", "3", "1", "2"}) + "ENDDATA\n"}) {
            const std::string text = "BEGIN BULK\n" + card("CROD", {"1", "3", "1", "2"}) +
                                     "$HMMOVE        5\n" + c.record + after;
            Read read = readNastran(text);
            ASSERT_NE(read.model, nullptr);
            EXPECT_EQ(read.messages, "") << text;
            const std::vector<CComponentEntity*> parts = families(*read.model->componentGroup);
            // Family 5 appears only when the record lists ids. Family 3 is always the first
            // family.
            ASSERT_EQ(parts.size(), c.moved.empty() ? 1u : 2u) << text;
            EXPECT_EQ(parts[0]->name, after == named + "ENDDATA\n" ? L"three" : L"") << text;
            EXPECT_EQ(parts[0]->elementIds->size(), after.rfind("CROD", 0) == 0 ? 2u : 1u) << text;
            if (!c.moved.empty()) {
                EXPECT_EQ(*parts[1]->elementIds, c.moved) << text;
            }
        }
    }
}

// gmsh keeps every card of an id given twice; here the later card holds the id, and one line
// says how many ids of each kind came more than once.
TEST(CNastranModelCreator, IdsGivenMoreThanOnceKeepTheirLaterCardAndAreCounted) {
    // Node 3 is given twice and element 2 twice with different types. Element 7 is given three
    // times and element 8 once.
    const std::string text =
        card("GRID", {"3", "", "1.0"}) + card("CQUAD4", {"2", "1", "1", "2", "3", "4"}) +
        card("CROD", {"7", "1", "1", "2"}) + card("GRID", {"3", "", "5.0"}) +
        card("CTRIA3", {"2", "1", "3", "4", "5"}) + card("CROD", {"7", "1", "3", "4"}) +
        card("CROD", {"7", "1", "4", "5"}) + card("CROD", {"8", "1", "5", "6"});
    Read read = readNastran(text);
    ASSERT_NE(read.model, nullptr);
    // Counts are of distinct ids, so element 7, given three times, counts once beside element 2.
    // "The first" names the first repeated id of each kind.
    EXPECT_EQ(read.messages, "Warnning : 2 element ids and 1 node id were given more than once "
                             "(the first: element 2, node 3); the later record of each is kept.\n");
    // The later CTRIA3 decides element 2's type code.
    EXPECT_EQ(read.model->getElementSet()->find(2)->code(), 3u);
    EXPECT_EQ(nodesOf(*read.model, 7), (std::vector<unsigned>{4, 5}));
    EXPECT_EQ(read.model->getNodeSet()->find(3)->x, 5.0);

    // With one repeated id of one kind, the message is singular and names only that kind.
    read = readNastran(card("GRID", {"9"}) + card("GRID", {"9"}));
    EXPECT_EQ(read.messages, "Warnning : 1 node id was given more than once (the first: node 9); "
                             "the later record of each is kept.\n");
}

// A card that replaces an element takes it out of the family of the card it replaces; what
// $HMMOVE records add stays.
TEST(CNastranModelCreator, AnElementGivenAgainBelongsToTheLaterCardsFamilyAlone) {
    const std::string move2 = "$HMMOVE        2\n$              7\n";
    const struct {
        std::string cards;
        std::vector<unsigned> family1;
        std::vector<unsigned> family2;
    } cases[] = {
        {card("CTRIA3", {"7", "2", "1", "2", "3"}) + card("CTRIA3", {"7", "1", "1", "3", "4"}),
         {7},
         {}},
        {card("CTRIA3", {"7", "1", "1", "2", "3"}) + card("CTRIA3", {"8", "1", "1", "3", "4"}) +
             card("CTRIA3", {"7", "1", "1", "3", "4"}) + card("CTRIA3", {"9", "2", "1", "3", "4"}),
         {8, 7},
         {9}},
        {card("CTRIA3", {"7", "1", "1", "2", "3"}) + card("CTRIA3", {"7", "2", "1", "3", "4"}) +
             card("CTRIA3", {"7", "1", "1", "3", "4"}),
         {7},
         {}},
        {card("CTRIA3", {"7", "2", "1", "2", "3"}) + move2 +
             card("CTRIA3", {"7", "1", "1", "3", "4"}),
         {7},
         {7}},
        {card("CPOINT", {"7", "-1", "1"}) + card("CTRIA3", {"7", "1", "1", "3", "4"}) +
             card("CTRIA3", {"8", "2", "1", "3", "4"}),
         {7},
         {8}},
        {card("CTRIA3", {"7", "1", "1", "2", "3"}) + card("CTRIA3", {"8", "2", "1", "3", "4"}) +
             card("CPOINT", {"7", "-1", "1"}),
         {},
         {8}},
    };
    for (const auto& c : cases) {
        Read read = readNastran(c.cards);
        ASSERT_NE(read.model, nullptr);
        const std::vector<CComponentEntity*> parts = families(*read.model->componentGroup);
        ASSERT_EQ(parts.size(), 2u) << c.cards;
        EXPECT_EQ(*parts[0]->elementIds, c.family1) << c.cards;
        EXPECT_EQ(*parts[1]->elementIds, c.family2) << c.cards;
    }
}

// Saved, the element given twice is one card with the later card's property id, one facet.
TEST(CNastranModelCreator, AnElementGivenAgainIsWrittenOnceWithItsLaterComponent) {
    const std::string text = card("GRID", {"1", "", "0.0", "0.0", "0.0"}) +
                             card("GRID", {"2", "", "1.0", "0.0", "0.0"}) +
                             card("GRID", {"3", "", "1.0", "1.0", "0.0"}) +
                             card("GRID", {"4", "", "0.0", "1.0", "0.0"}) +
                             card("CTRIA3", {"7", "2", "1", "2", "3"}) +
                             card("CTRIA3", {"7", "1", "1", "3", "4"}) +
                             "$HMNAME COMP                   1\"alpha\"\n"
                             "$HMNAME COMP                   2\"beta\"\n";
    Read read = readNastran(text);
    ASSERT_NE(read.model, nullptr);
    // Counts overlapping matches by restarting the search one character past each hit.
    const auto count = [](const std::string& written, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = written.find(what); at != std::string::npos;
             at = written.find(what, at + 1)) {
            ++n;
        }
        return n;
    };
    OutputPath nastran(L"again.nas");
    CNastranFileWriter nastranWriter;
    ASSERT_TRUE(nastranWriter.write(read.model.get(), nastran.path()));
    EXPECT_EQ(count(nastran.text(), "CTRIA3  "), 1u);
    // Carriage returns are removed first, so the check holds whatever line end the writer uses.
    // The single card must carry property 1 and nodes 1, 3, 4.
    EXPECT_EQ(count(withoutCr(nastran.text()), card("CTRIA3", {"7", "1", "1", "3", "4"})), 1u)
        << nastran.text();
    OutputPath stl(L"again.stl");
    CSTLFileWriter stlWriter;
    ASSERT_TRUE(stlWriter.write(read.model.get(), stl.path()));
    EXPECT_EQ(count(stl.text(), "endfacet"), 1u) << stl.text();
}

// Fixed fields show no cut: a node id cut short still reads as a node id. A file that opened
// its bulk data says so when it ends before its ENDDATA; bulk data alone ends anywhere.
TEST(CNastranModelCreator, BulkDataEndingBeforeItsEnddataIsSaidToBeCut) {
    const std::string cards = card("GRID", {"1"}) + card("CROD", {"1", "1", "1", "1"});
    // A warning is expected only for text that opened with BEGIN BULK and has no ENDDATA. Lines
    // after ENDDATA and bulk data without BEGIN BULK raise nothing.
    const std::pair<std::string, bool> cases[] = {
        {"CEND\nBEGIN BULK\n" + cards, true},
        {"BEGIN BULK\n" + cards + "ENDDATA\n", false},
        {"BEGIN BULK\n" + cards + "ENDDATA\n" + card("GRID", {"2"}), false},
        {cards, false},
    };
    for (const auto& [text, cut] : cases) {
        Read read = readNastran(text);
        ASSERT_NE(read.model, nullptr);
        // The warning quotes the full path the file was read from, not just its name.
        const std::string warning = "Warnning : The file \"" + read.path +
                                    "\" ends before its ENDDATA; its last card may be cut.\n";
        EXPECT_EQ(read.messages, cut ? warning : "") << text;
    }

    const std::string sample =
        readBytes(std::string(VELMORA_TEST_DATA) + "/../../samples/bracket.nas");
    const std::string lastNode = "      47\n";
    const std::size_t at = sample.rfind(lastNode);
    ASSERT_NE(at, std::string::npos);
    // Dropping the last two characters, "7\n", leaves "      4" as the final field, which reads as
    // node 4 and gives element 36 the nodes 46, 48, 49, 4.
    Read read = readNastran(sample.substr(0, at + lastNode.size() - 2));
    ASSERT_NE(read.model, nullptr);
    EXPECT_EQ(nodesOf(*read.model, 36), (std::vector<unsigned>{46, 48, 49, 4}));
    EXPECT_NE(read.messages.find("ends before its ENDDATA"), std::string::npos) << read.messages;
}

TEST(CNastranModelCreator, BadLinesAreReportedWithTheirNumberInTheFileAndSkipped) {
    struct Case {
        std::string bad;
        const char* why;
        // The default of 2 fits a bad card placed after the one GRID line.
        int number = 2; // of the line the message quotes
    };
    const std::string hexaStart = card("CHEXA", {"9", "1", "1", "2", "3", "4", "5", "6", "+"});
    const Case cases[] = {
        {card("CTRIA3", {"9", "1", "1", "2"}), "a missing node field"},
        {hexaStart + card("+", {"7"}), "a continuation short of a node", 3},
        {card("CQUAD4", {"9", "-5", "1", "2", "3", "4"}), "a negative property id"},
        {card("CQUAD4", {"-9", "1", "1", "2", "3", "4"}), "a negative element id"},
        {card("GRID", {"-3", "", "1.0", "2.0", "3.0"}), "a negative node id"},
        {card("GRID", {"3", "", "1.+999", "2.0", "3.0"}), "an x beyond the range of a double"},
        {card("GRID", {"3", "", "1.0", "2.0", "-9.e+999"}), "a z beyond the range of a double"},
        {"$HMNAME COMP          1 \"ab\"\n", "a name line shorter than its fields"},
        {"$HMNAME COMP                  -2\"neg\"\n", "a negative component id"},
        {"$HMCOLOR COMP                 -2       3\n", "a negative colour id"},
        {"$HMMOVE       -4\n               1       2\n", "a negative move id"},
    };
    for (const Case& c : cases) {
        const std::string text = card("GRID", {"1", "", "1.0", "2.0", "3.0"}) + c.bad +
                                 card("CQUAD4", {"8", "1", "1", "2", "3", "4"});
        Read read = readNastran(text);
        ASSERT_NE(read.model, nullptr) << c.why;
        const std::string firstBad = c.bad.substr(0, c.bad.find('\n') + 1);
        // rfind with position 0 checks that the messages begin with this prefix.
        EXPECT_EQ(read.messages.rfind("Line : " + std::to_string(c.number) + " \"", 0), 0u)
            << c.why << "\n"
            << read.messages;
        EXPECT_EQ(read.messages.find("Unknown label"), std::string::npos) << c.why;
        EXPECT_EQ(read.model->getElementSet()->find(9), nullptr) << c.why;
        EXPECT_NE(read.model->getElementSet()->find(8), nullptr) << c.why;
        // end() stays 2, as it is with node 1 alone, so a rejected GRID adds no node.
        EXPECT_EQ(read.model->getNodeSet()->end(), 2u) << c.why;
        const std::vector<CComponentEntity*> parts = families(*read.model->componentGroup);
        ASSERT_EQ(parts.size(), 1u) << c.why;
        EXPECT_EQ(*parts[0]->elementIds, std::vector<unsigned>{8}) << c.why;
        EXPECT_EQ(parts[0]->name, L"") << c.why;
    }

    Read read = readNastran(card("GRID", {"1", "", "1.0"}) + hexaStart);
    ASSERT_NE(read.model, nullptr);
    EXPECT_EQ(read.messages, "Line : 2 \"" + hexaStart + "\"\n")
        << "a continuation missing at the end of the file";
}

TEST(CNastranModelCreator, HyperMeshNamesColoursAndMoves) {
    const std::string quoted30 = std::string(30, 'n');
    // The name records put the id in columns 24 to 31 and the name from column 32, a 32-column
    // field that counts the quotes. The colour record for family 2 comes before family 2's card.
    // Family 1 gets colour 3 and then -1, and the later record wins. The HMMOVE line holds 1 in
    // field 2, a blank field 3, then 2.
    const std::string text =
        card("CQUAD4", {"1", "1", "1", "2", "3", "4"}) +
        "$HMCOLOR COMP                  2       3\n" +
        card("CQUAD4", {"2", "2", "1", "2", "3", "4"}) + "$HMNAME COMP                   1\"" +
        quoted30 + "\"\n" + "$HMNAME COMP                   2\"" + std::string(31, 'o') + "\"\n" +
        "$HMNAME COMP                   3\"" + std::string(40, 'p') + "\"\n" +
        "$HMNAME COMP                   4plain name  \n" +
        "$HMCOLOR COMP                  1       3\n" +
        "$HMCOLOR COMP                  1      -1\n" +
        "$HMCOLOR COMP                  3      15\n" + "$HMMOVE        5\n" +
        "               1               2\n" + card("CTRIA3", {"3", "5", "1", "2", "3"});
    Read read = readNastran(text);
    ASSERT_NE(read.model, nullptr);
    EXPECT_EQ(read.messages, "");
    const std::vector<CComponentEntity*> parts = families(*read.model->componentGroup);
    ASSERT_EQ(parts.size(), 5u);
    // The opening quote, 30 letters and the closing quote fill exactly 32 columns.
    EXPECT_EQ(parts[0]->name, std::wstring(30, L'n'));
    EXPECT_EQ(parts[1]->name, std::wstring(31, L'o')) << "only the opening quote is inside";
    // The name is cut to what fits after the opening quote, 31 letters.
    EXPECT_EQ(parts[2]->name, std::wstring(31, L'p'));
    EXPECT_EQ(parts[3]->name, L"plain name") << "unquoted: the blanks that pad the field go";
    EXPECT_EQ(parts[0]->getColor(), 0xFFFFFFu) << "index -1 is white";
    EXPECT_EQ(parts[1]->getColor(), 0xFFFFFFu) << "coloured before the family existed";
    EXPECT_EQ(parts[2]->getColor(), paletteColor(15));
    // Family 5 gets element 1 from the move and element 3 from the CTRIA3. The 2 after the blank
    // field is not read.
    EXPECT_EQ(*parts[4]->elementIds, (std::vector<unsigned>{1, 3}))
        << "the blank field ends the record; the CTRIA3 after it is a card";
}

// A name longer than its field (other writers, and ours, write names whole) keeps the letters
// that lie whole in the field, read in the encoding of the whole name; read, written and read
// again, it stays as it is.
TEST(CNastranModelCreator, ALongNameIsCutAtTheLastWholeLetterOfItsEncoding) {
    // head, n times unit, tail (appended: GCC 12 warns falsely, -Wrestrict, on a literal
    // prepended to a temporary).
    const auto repeated = [](const std::string& head, int n, const std::string& unit,
                             const std::string& tail) {
        // Builds head, then n copies of unit, then tail.
        std::string out = head;
        for (int i = 0; i < n; ++i) {
            out += unit;
        }
        return out + tail;
    };
    const std::wstring parts = L"\u90e8\u54c1\uff12";
    const struct {
        std::string field;
        std::wstring name;
    } cases[] = {
        {repeated("\"", 5, "\xe9\x83\xa8\xe5\x93\x81\xef\xbc\x92", "\""),
         parts + parts + parts + L"\u90e8"},
        {repeated("\"", 6, "\x95\x94\x95\x69\x82\x51", "\""),
         parts + parts + parts + parts + parts},
        {"\"Rohr_\xc3\xa4u\xc3\x9f"
         "en_Verbindungsst\xc3\xbc"
         "ck_links\"",
         L"Rohr_\u00e4u\u00dfen_Verbindungsst\u00fcck_"},
        {repeated("x", 16, "\xc3\x84", ""), std::wstring(L"x").append(15, L'\u00c4')},
    };
    // The fourth case's unquoted x and sixteen two-byte letters take 33 bytes. The 32-column field
    // holds x and fifteen whole letters, with one byte to spare, so the sixteenth letter is
    // dropped.
    std::string text = card("GRID", {"1", "", "0.0", "0.0", "0.0"}) +
                       card("GRID", {"2", "", "1.0", "0.0", "0.0"}) +
                       card("GRID", {"3", "", "1.0", "1.0", "0.0"});
    std::vector<std::wstring> names;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string id = std::to_string(i + 1);
        text += card("CTRIA3", {id, id, "1", "2", "3"}) + "$HMNAME COMP" +
                std::string(20 - id.size(), ' ') + id + cases[i].field + "\n";
        names.push_back(cases[i].name);
    }
    const Read read = readNastran(text);
    ASSERT_NE(read.model, nullptr);
    EXPECT_EQ(read.messages, "");
    EXPECT_EQ(componentNames(*read.model), names);

    OutputPath written(L"names.nas");
    // Writing, reading back and writing again must give the same names and identical text.
    ASSERT_TRUE(CNastranFileWriter().write(read.model.get(), written.path()));
    const Read back = readNastran(written.text());
    ASSERT_NE(back.model, nullptr);
    EXPECT_EQ(componentNames(*back.model), names) << written.text();
    OutputPath again(L"again.nas");
    ASSERT_TRUE(CNastranFileWriter().write(back.model.get(), again.path()));
    EXPECT_EQ(again.text(), written.text());

    // In code page 932 "\xc2\xb1" is two half-width katakana, in UTF-8 one letter: the part
    // within the field would read as UTF-8 on its own.
    const Read katakana = readNastran(
        repeated("$HMNAME COMP                   1\"\xc2\xb1", 29, "a", "\x95\x94\"\n"));
    ASSERT_NE(katakana.model, nullptr);
    EXPECT_EQ(componentNames(*katakana.model),
              std::vector<std::wstring>{std::wstring(L"\uff82\uff71").append(29, L'a')});
}

// HyperMesh names and colours load steps, collectors, systems and beam sections in records of
// the component records' shape: they name no component, and a short one is no failure.
TEST(CNastranModelCreator, OnlyComponentRecordsNameAndColourComponents) {
    Read read = readNastran(fixture("hypermesh_entities.nas", "nastran"));
    ASSERT_NE(read.model, nullptr);
    EXPECT_EQ(read.messages, "");
    const std::vector<CComponentEntity*> parts = families(*read.model->componentGroup);
    ASSERT_EQ(parts.size(), 3u);
    const std::wstring names[] = {L"pshell1", L"pshell", L"prod1"};
    const unsigned colours[] = {4, 7, 11};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i]->id, static_cast<int>(i + 1));
        EXPECT_EQ(parts[i]->name, names[i]);
        EXPECT_EQ(parts[i]->getColor(), paletteColor(colours[i])) << names[i];
    }
    EXPECT_EQ(*parts[1]->elementIds, (std::vector<unsigned>{2, 3}));

    // Each kind is tried in both a name and a colour record. COMP, COMPS and lower-case comp name
    // and colour family 1; the other kinds, and an empty kind, leave it plain.
    const std::pair<std::string, bool> kinds[] = {
        {"COMP", true},   {"COMPS", true},      {"comp", true},          {"LOADCOLS", false},
        {"COMPX", false}, {"BEAMSECTS", false}, {"BEAMSECTCOLS", false}, {"", false},
    };
    for (const auto& [kind, names] : kinds) {
        std::string name = "$HMNAME " + kind;
        std::string colour = "$HWCOLOR " + kind;
        // The kind is padded to column 24 so the id lands in columns 24 to 31, as in component
        // records.
        name.resize(24, ' ');
        colour.resize(24, ' ');
        read = readNastran(card("CROD", {"1", "1", "1", "2"}) + name + "       1\"named\"\n" +
                           colour + "       1       3\n");
        ASSERT_NE(read.model, nullptr);
        EXPECT_EQ(read.messages, "") << kind;
        const std::vector<CComponentEntity*> one = families(*read.model->componentGroup);
        ASSERT_EQ(one.size(), 1u) << kind;
        EXPECT_EQ(one[0]->name, names ? L"named" : L"") << kind;
        EXPECT_EQ(one[0]->getColor() == paletteColor(3), names) << kind;
    }
}

// Eight-digit ids at the top of their fields: every table the read fills costs one page,
// where a table dense up to its largest id cost hundreds of megabytes each.
TEST(CNastranModelCreator, ATinyFileWithHugeIdsFillsOnePagePerTable) {
    const std::string big = "99999999";
    // Every id is the eight-digit maximum of its field. The blank-label line continues the HMMOVE
    // record and adds element 99999999 to the family. The PSHELL must raise no message.
    const std::string text =
        std::string("$HMNAME COMP            99999999\"big\"\n") + "$HMMOVE 99999999\n" +
        card("", {big}) + card("GRID", {"99999997", "", "0.0", "0.0", "0.0"}) +
        card("GRID", {"99999998", "", "1.0", "0.0", "0.0"}) +
        card("GRID", {big, "", "0.0", "1.0", "0.0"}) +
        card("CTRIA3", {big, big, "99999997", "99999998", big}) + card("PSHELL", {big, "1", "0.1"});
    ScratchFile file(text, L"big.nas");
    ConsoleCapture console;
    // The creator is used directly, not through readNastran, so its family table's page count can
    // be read after the model is made.
    CNastranModelCreator creator(file.path());
    std::unique_ptr<CModel> model(creator.createModel());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(console.text(), "");
    EXPECT_EQ(model->getNodeSet()->pageCount(), 1u);
    EXPECT_EQ(model->getElementSet()->pageCount(), 1u);
    EXPECT_EQ(creator.families.pageCount(), 1u);
    EXPECT_EQ(model->getNodeSet()->find(99999999)->y, 1.0);
    const std::vector<CComponentEntity*> parts = families(*model->componentGroup);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0]->name, L"big");
    // The element is listed twice, once from the move record and once from its own card.
    EXPECT_EQ(*parts[0]->elementIds, (std::vector<unsigned>{99999999, 99999999}));
    // The component table is built only on this call, and it maps the huge family id back to the
    // same family.
    model->makeComponentTable();
    EXPECT_EQ(model->componentTable.pageCount(), 1u);
    EXPECT_EQ(model->componentAt(99999999), parts[0]);
}

TEST(CNastranModelCreator, AFileThatCannotBeOpenedGivesNoModel) {
    ConsoleCapture console;
    CNastranModelCreator creator(L"/nonexistent/folder/mesh.nas");
    // A failed open prints one line, with the path as given, and returns no model.
    EXPECT_EQ(creator.createModel(), nullptr);
    EXPECT_EQ(console.text(), "Cannot open /nonexistent/folder/mesh.nas\n");
    EXPECT_FALSE(creator.open(L"/nonexistent/other.nas"));

    ScratchFile file(card("GRID", {"1"}), L"ok.nas");
    // The same creator can open a readable file after failing, and fileName takes the new path.
    EXPECT_TRUE(creator.open(file.path())) << "the model made on the way is not kept";
    EXPECT_EQ(creator.fileName, file.path());
}

TEST(CNastranModelCreator, AppendReadsIntoANewGroupNamedAfterTheFile) {
    CModel model(L"base");
    ScratchFile file(card("GRID", {"4", "", "1.0"}) + card("CROD", {"2", "6", "4", "4"}),
                     L"extra.nas");
    ConsoleCapture console;
    {
        // The creator is destroyed in this scope before the checks, so the group's content must
        // not depend on it.
        CNastranModelCreator creator(file.path());
        EXPECT_TRUE(creator.appendTo(file.path(), &model, nullptr));
    }
    ASSERT_EQ(model.root->childCount(), 4u);
    auto* group = dynamic_cast<CBranchGroup*>(model.root->childAt(3));
    ASSERT_NE(group, nullptr);
    // The difference is 6 only when "-extra" ends the name, so this checks the suffix alone.
    EXPECT_EQ(group->name.size() - group->name.rfind(L"-extra"), 6u) << "the file title";
    ASSERT_NE(group->nodeSet, nullptr);
    EXPECT_NE(group->nodeSet.get(), model.getNodeSet()) << "the group's own sets";
    EXPECT_NE(group->nodeSet->find(4), nullptr);
    // The model's own node set stays empty; the appended nodes live only in the group's set.
    EXPECT_EQ(model.getNodeSet()->end(), 0u);
    ASSERT_EQ(group->childCount(), 1u);
    // The CROD's property 6 becomes the group's single family, parented to the group.
    EXPECT_EQ(group->childAt(0)->id, 6);
    EXPECT_EQ(group->childAt(0)->parent, group);

    CNastranModelCreator creator(L"/nonexistent/more.nas");
    EXPECT_FALSE(creator.appendTo(L"/nonexistent/more.nas", &model, nullptr));
    // A failed append adds no child to the root. A null model also makes appendTo return false.
    EXPECT_EQ(model.root->childCount(), 4u) << "no empty group is left behind";
    EXPECT_FALSE(creator.appendTo(file.path(), nullptr, nullptr));
}
