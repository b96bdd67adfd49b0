/*
 * Tests the FieldView reader by writing text to a scratch file and reading it with
 * CFieldViewModelCreator while the console is captured. Each test then checks the model's nodes,
 * elements, components and value sets. readFieldView turns one file text into a Read, which holds
 * the returned model and the printed messages and gives typed access to the model's sets. columns
 * formats values the way the writer's 12-character columns hold them. summary flattens a whole
 * read, messages included, into text, so one assertion can compare two reads of files that should
 * be equivalent.
 */
#include "formats/mesh/CFieldViewModelCreator.h"
#include "foundation/CStaticMethod.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/values/CAutoFloatValueSet.h"
#include "model/values/CValueSetCollection.h"
#include "model/values/CVectorValueSet.h"
#include "support/ConsoleCapture.h"
#include "support/LineEnds.h"
#include "support/MeshTestSupport.h"
#include "support/ScratchFile.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using mesh_test::nodesOf;

namespace {

// Result of one read: the model createModel returned, which can be null, and everything printed
// while it ran. The accessors dereference the model without a check, so tests assert it is
// non-null before using them.
struct Read {
    std::unique_ptr<CModel> model;
    std::string messages;

    CNodeSet& nodes() const { return *model->getNodeSet(); }
    CElementSet& elements() const { return *model->getElementSet(); }
    CValueSetCollection& sets() const { return *model->getValueSetCollection(); }
    // Children of the component group in tree order. The reference dynamic_cast throws
    // std::bad_cast if a child is not a component.
    CComponentEntity& component(unsigned i) const {
        return dynamic_cast<CComponentEntity&>(*model->componentGroup->childAt(i));
    }
    // Element ids of the first child, which the tests treat as the default component; returned as
    // a copy.
    std::vector<unsigned> defaultIds() const { return *component(0).elementIds; }
    // Walks the set over its own half-open index range [getFirstIndex, getEndIndex), so the result
    // is as long as the set says it is. An index that getValue does not fill stays 0.0.
    std::vector<double> values(unsigned set) const {
        std::vector<double> out;
        // Throws std::bad_cast for a set that is not a float set, such as the vector set. summary
        // checks the type before it calls this.
        const auto& values = dynamic_cast<const CFloatValueSet&>(*this->sets().get(set));
        for (unsigned i = values.getFirstIndex(); i < values.getEndIndex(); ++i) {
            double v = 0.0;
            values.getValue(i, v);
            out.push_back(v);
        }
        return out;
    }
};

// Each call writes a fresh file named mesh.fvw and captures the console only for this call, so
// messages never carry from one read to the next. location is set before createModel because it
// decides whether variables are stored per node or per element.
Read readFieldView(const std::string& text, int location = CValueSet::perNode) {
    ScratchFile file(text, L"mesh.fvw");
    ConsoleCapture console;
    CFieldViewModelCreator creator(file.path());
    creator.location = location;
    Read result;
    result.model = creator.createModel();
    // Taken while console is still alive, before it goes out of scope at return.
    result.messages = console.text();
    return result;
}

// Values in the writer's 12-character columns.
std::string columns(const std::vector<double>& values) {
    // std::to_string prints six decimals, so 7 becomes "7.000000" and gets four leading blanks to
    // fill 12 characters. The widest value the tests pass, -14.000000, is ten characters.
    std::string line;
    for (double v : values) {
        std::string field = std::to_string(v);
        line += std::string(12 - field.size(), ' ') + field;
    }
    return line + "\n";
}

// Four nodes at the corners of the unit square at z = 0. They take ids 1 to 4 from their line
// order, since the lines carry no ids.
const std::string fourNodes = "NODES 4\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n";

// Everything a read gave, as text to compare: its lines, nodes, elements, components and
// value sets.
std::string summary(const Read& read) {
    std::ostringstream out;
    out << read.messages;
    // Nodes and elements print in the order their sets visit them, so two reads match only if ids,
    // coordinates and vertex lists all match.
    read.nodes().forEachNode([&out](unsigned id, CNode* node) {
        out << "node " << id << ' ' << node->x << ' ' << node->y << ' ' << node->z << '\n';
    });
    read.elements().forEachElement([&](unsigned id, CElement*) {
        out << "element " << id;
        for (unsigned node : nodesOf(*read.model, id)) {
            out << ' ' << node;
        }
        out << '\n';
    });
    for (CEntityNode* child : read.model->componentGroup->getChildren()) {
        const auto& part = dynamic_cast<const CComponentEntity&>(*child);
        out << "component " << part.id << ' ' << CStaticMethod::wideToMultiByte(part.name);
        for (unsigned id : *part.elementIds) {
            out << ' ' << id;
        }
        out << '\n';
    }
    for (unsigned i = 0; i < read.sets().count(); ++i) {
        out << "set " << CStaticMethod::wideToMultiByte(read.sets().get(i)->name);
        // A vector set is no float set and values() would throw on it, so only its name is added.
        if (dynamic_cast<const CFloatValueSet*>(read.sets().get(i)) != nullptr) {
            for (double v : read.values(i)) {
                out << ' ' << v;
            }
        }
        out << '\n';
    }
    return out.str();
}

} // namespace

TEST(FieldViewReader, CountsOnTheHeaderOrTheNextLineInAnyCaseReadTheSame) {
    // Each row spells the nodes, faces and variable-names headers one way: count on the header
    // line, count on the next line, and mixed case with extra blanks, tabs and a blank before the
    // count.
    const std::vector<std::string> headers[] = {
        {"NODES 2\n", "Boundary Faces 1\n", "VARIABLE NAMES 1\n"},
        {"nodes\n2\n", "BOUNDARY FACES\n1\n", "variable names\n1\n"},
        {"  Nodes   2\n", "\tboundary FACES\t\n 1 \n", "Variable Names 1\n"},
    };
    for (const auto& h : headers) {
        // Two nodes and a face with two vertices, 1 and 2. The face becomes element 1, and the
        // per-node variable takes one value per node: 7 and 8.
        const Read read =
            readFieldView("FIELDVIEW 2 5\n" + h[2] + "pressure\n" + h[0] + "1 2 3\n4 5 6\n" + h[1] +
                          "1 2 1 2\nVARIABLES\n" + columns({7, 8}));
        ASSERT_NE(read.model, nullptr) << h[0];
        EXPECT_EQ(read.messages, "") << h[0];
        // end() is one past the highest id: nodes 1 and 2 give 3.
        EXPECT_EQ(read.nodes().end(), 3u);
        EXPECT_EQ(read.nodes().find(2)->z, 6.0);
        EXPECT_EQ(nodesOf(*read.model, 1), (std::vector<unsigned>{1, 2}));
        ASSERT_EQ(read.sets().count(), 1u);
        EXPECT_EQ(read.sets().get(0)->name, L"pressure");
        EXPECT_EQ(read.values(0), (std::vector<double>{7, 8}));
    }
}

TEST(FieldViewReader, NodesAreNumberedByLineAndRoundedToSinglePrecision) {
    const Read read = readFieldView("NODES 3\n0.1 -2.5e1 3\nwords only here\n7 8\n");
    ASSERT_NE(read.model, nullptr);
    EXPECT_EQ(read.messages, "");
    // 0.1 is stored through a float, so it equals the double nearest 0.1f rather than 0.1.
    EXPECT_EQ(read.nodes().find(1)->x, 0.10000000149011612);
    EXPECT_EQ(read.nodes().find(1)->y, -25.0);
    const CNode* words = read.nodes().find(2);
    EXPECT_EQ(words->x, 0.0);
    EXPECT_EQ(words->z, 0.0);
    EXPECT_EQ(read.nodes().find(3)->z, 0.0) << "a missing token reads as 0";
}

TEST(FieldViewReader, OtherLinesAndEmptyCountsAreReadOver) {
    // The boundary table and element sections are read over. The nodes headers with counts 0, -3
    // and abc add nothing, so the four nodes take ids 1 to 4.
    const Read read = readFieldView("FIELDVIEW 2 5\nBOUNDARY TABLE\n1\n1 IC = 0 -> WALL\n"
                                    "Elements\n1 2 3 4\n8 1 2 3 4 5 6 7 8\n"
                                    "nodes 0\nNODES -3\nNodes abc\n" +
                                    fourNodes);
    ASSERT_NE(read.model, nullptr);
    EXPECT_EQ(read.messages, "");
    EXPECT_EQ(read.nodes().lowest(), 1u);
    EXPECT_EQ(read.nodes().end(), 5u);
    EXPECT_EQ(read.elements().end(), 0u) << "element lines are not faces";
    // Even with no faces, the model gets one component with id 0 named simpcomp.
    EXPECT_EQ(read.model->componentGroup->childCount(), 1u);
    EXPECT_EQ(read.component(0).name, L"simpcomp");
    EXPECT_EQ(read.component(0).id, 0);
}

TEST(FieldViewReader, FacesMakeTheirElementsAndOnlyThoseJoinTheDefaultComponent) {
    // Each face line holds a leading field, the vertex count, the vertices and an optional
    // component id. Three, four or two vertices make an element. Five make none, and the id 3 of
    // that line stays unused.
    const Read read = readFieldView(fourNodes + "BOUNDARY FACES 4\n"
                                                "1 3 1 2 3\n"
                                                "1 4 1 2 3 4 2\n"
                                                "1 5 1 2 3 4 1\n"
                                                "1 2 3 4 2\n"
                                                "LINES CONNECTIVITY 2\n"
                                                "1 1 3\n"
                                                "1 2 4 9\n");
    ASSERT_NE(read.model, nullptr);
    EXPECT_EQ(read.messages, "");
    // A three-vertex face gets code 3, and the two-vertex rod below gets code 2.
    EXPECT_EQ(read.elements().find(1)->code(), 3u);
    EXPECT_EQ(nodesOf(*read.model, 2), (std::vector<unsigned>{1, 2, 3, 4}));
    EXPECT_EQ(read.elements().find(3), nullptr) << "five vertices make nothing";
    // Face 4 has two vertices, 3 and 4, and names component 2, so it joins face 2 there.
    EXPECT_EQ(nodesOf(*read.model, 4), (std::vector<unsigned>{3, 4}));
    EXPECT_EQ(nodesOf(*read.model, 5), (std::vector<unsigned>{1, 3}))
        << "rods continue after the highest face id";
    EXPECT_EQ(nodesOf(*read.model, 6), (std::vector<unsigned>{2, 4}));
    EXPECT_EQ(read.elements().find(6)->code(), 2u);
    // The ids are 1, 2 and 4 from the faces, then 5 and 6 from the two connectivity lines, each of
    // which holds a leading field, two vertices and an optional component id.
    EXPECT_EQ(read.defaultIds(), (std::vector<unsigned>{1, 2, 4, 5, 6}))
        << "each id once, none without an element";
    // Components follow the default in order of first reference: 2 from face 2, then 9 from the
    // second rod. A component created only by number has an empty name.
    ASSERT_EQ(read.model->componentGroup->childCount(), 3u);
    EXPECT_EQ(read.component(1).id, 2);
    EXPECT_EQ(read.component(1).name, L"");
    EXPECT_EQ(*read.component(1).elementIds, (std::vector<unsigned>{2, 4}));
    EXPECT_EQ(read.component(2).id, 9);
    EXPECT_EQ(*read.component(2).elementIds, (std::vector<unsigned>{6}));
}

TEST(FieldViewReader, LinesWithoutFacesStartAtIdZero) {
    // The count stands on the line after a mixed-case header. With no faces before them, the three
    // rods take ids 0, 1 and 2.
    const Read read = readFieldView(fourNodes + "Lines Connectivity\n3\n1 1 2\n1 2 3\n1 3 4\n");
    ASSERT_NE(read.model, nullptr);
    EXPECT_EQ(read.elements().lowest(), 0u);
    EXPECT_EQ(nodesOf(*read.model, 0), (std::vector<unsigned>{1, 2}));
    EXPECT_EQ(nodesOf(*read.model, 2), (std::vector<unsigned>{3, 4}));
    EXPECT_EQ(read.defaultIds(), (std::vector<unsigned>{0, 1, 2}));
}

TEST(FieldViewReader, ComponentNamesNameOrCreateByNumber) {
    // A name line holds a leading field, the component number and the quoted name. x does not
    // parse as a number, so it reads as 0 and renames the default. Components 7 and 3 are created
    // here, in that order, before any face names them.
    const Read read = readFieldView(fourNodes + "COMPONENTS NAME 3\n"
                                                "1 7 \"upper plate\"\n"
                                                "1 x \"whole\"\n"
                                                "1 3 \"third\n"
                                                "BOUNDARY FACES 2\n"
                                                "1 3 1 2 3 7\n"
                                                "1 3 2 3 4 3\n");
    ASSERT_NE(read.model, nullptr);
    EXPECT_EQ(read.messages, "");
    ASSERT_EQ(read.model->componentGroup->childCount(), 3u);
    // The faces below then join 7 and 3 by their trailing component ids.
    EXPECT_EQ(read.component(0).name, L"whole") << "number 0 is the default component";
    EXPECT_EQ(read.component(1).id, 7);
    EXPECT_EQ(read.component(1).name, L"upper plate");
    EXPECT_EQ(*read.component(1).elementIds, (std::vector<unsigned>{1}));
    EXPECT_EQ(read.component(2).name, L"third") << "an unclosed quote runs to the line end";
    EXPECT_EQ(*read.component(2).elementIds, (std::vector<unsigned>{2}));
}

TEST(FieldViewReader, EachVariableStartsOnANewLineAndTakesWholeLines) {
    // Three names, with the blanks around Temperature dropped, but values for only two, so Unread
    // gets no set.
    std::string text = "VARIABLE NAMES 3\nPressure\n  Temperature \nUnread\nNODES 8\n";
    for (int i = 0; i < 8; ++i) {
        text += "0 0 0\n";
    }
    // Pressure takes its eight values from two lines, six then two. Temperature starts on the next
    // line instead of filling the rest of the two-value line.
    text += "VARIABLES\n" + columns({1, 2, 3, 4, 5, 6}) + columns({7, 8}) +
            columns({-1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11, -12, -13, -14});
    const Read read = readFieldView(text);
    ASSERT_NE(read.model, nullptr);
    ASSERT_EQ(read.sets().count(), 2u) << "no set for a variable the file holds no value of";
    EXPECT_EQ(read.sets().get(1)->name, L"Temperature");
    EXPECT_EQ(read.sets().get(0)->location, CValueSet::perNode);
    EXPECT_EQ(read.values(0), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(read.values(1).size(), 14u) << "every column of the line is stored";
    // Temperature keeps all 14 columns of its line although the file has only 8 nodes.
    EXPECT_EQ(read.values(1)[13], -14.0);
}

TEST(FieldViewReader, PerElementValuesFollowTheElementIds) {
    // Per element, stress takes one value per element: 5 and 6 for faces 1 and 2. The file has
    // only one variable.
    const Read read = readFieldView("VARIABLE NAMES 1\nstress\n" + fourNodes +
                                        "BOUNDARY FACES 2\n1 3 1 2 3\n1 3 1 3 4\nVARIABLES\n" +
                                        columns({5, 6}) + columns({9}),
                                    CValueSet::perElement);
    ASSERT_NE(read.model, nullptr);
    EXPECT_EQ(read.sets().get(0)->location, CValueSet::perElement);
    EXPECT_EQ(read.values(0), (std::vector<double>{5, 6})) << "two elements, not four nodes";
}

TEST(FieldViewReader, VelocityComponentsMakeOneVectorSet) {
    // One case of variable names. The tests expect a vector set after the scalar sets.
    struct Case {
        std::vector<std::string> names;
        int zSet; // index of the z component, -1 for none
    };
    // Names differ in case. Valocity Z is still taken as the z component, but Velocity-Z is not.
    const Case cases[] = {
        {{"velocity x", "VELOCITY Y"}, -1},
        {{"Velocity X", "Velocity Y", "Velocity Z"}, 2},
        {{"Velocity X", "Velocity Y", "Valocity Z"}, 2},
        {{"Velocity X", "Velocity Y", "Velocity-Z"}, -1},
    };
    for (const Case& c : cases) {
        std::string text = "VARIABLE NAMES " + std::to_string(c.names.size()) + "\n";
        for (const std::string& name : c.names) {
            text += name + "\n";
        }
        text += "NODES 1\n0 0 0\nVARIABLES\n";
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            // One value per variable, for the single node.
            text += columns({double(i)});
        }
        const Read read = readFieldView(text, CValueSet::perElement);
        ASSERT_NE(read.model, nullptr);
        // The vector set comes after every scalar set, at index names.size(). It is named Velocity
        // and takes the location chosen for the read.
        ASSERT_EQ(read.sets().count(), c.names.size() + 1) << c.names.back();
        const auto* vector = dynamic_cast<CVectorValueSet*>(read.sets().get(c.names.size()));
        ASSERT_NE(vector, nullptr);
        EXPECT_EQ(vector->name, L"Velocity");
        EXPECT_EQ(vector->location, CValueSet::perElement);
        EXPECT_EQ(vector->xComponent, read.sets().get(0));
        EXPECT_EQ(vector->yComponent, read.sets().get(1));
        EXPECT_EQ(vector->zComponent, c.zSet < 0 ? nullptr : read.sets().get(c.zSet))
            << c.names.back();
    }
    // An x component alone makes no vector set.
    const Read onlyX =
        readFieldView("VARIABLE NAMES 1\nVelocity X\nNODES 1\n0 0 0\nVARIABLES\n" + columns({1}));
    EXPECT_EQ(onlyX.sets().count(), 1u);
}

// A section whose count runs past the end of the file ends there with a message; the last
// line is never taken twice, and what was read stays.
TEST(FieldViewReader, ACountPastTheEndOfTheFileEndsTheSection) {
    const struct {
        std::string text;
        unsigned nodes;
        unsigned elements;
        std::string message;
    } cases[] = {
        {"NODES 5\n1 1 1\n2 2 2\n", 3, 0, "Line : 4 \"\" : the file ends inside a section\n"},
        {"NODES\n", 0, 0, "Line : 2 \"\" : the file ends inside a section\n"},
        {fourNodes + "BOUNDARY FACES 9\n1 3 1 2 3\n1 2 1 4", 5, 3,
         "Line : 9 \"\" : the file ends inside a section\n"},
        {"VARIABLE NAMES 3\na\n", 0, 0, "Line : 3 \"\" : the file ends inside a section\n"},
    };
    for (const auto& c : cases) {
        const Read read = readFieldView(c.text);
        ASSERT_NE(read.model, nullptr);
        EXPECT_EQ(read.messages, c.message) << c.text;
        EXPECT_EQ(read.nodes().end(), c.nodes) << c.text;
        EXPECT_EQ(read.elements().end(), c.elements) << c.text;
    }
    // Face 2 still gets nodes 1 and 4 from the unterminated last line.
    const Read faces = readFieldView(fourNodes + "BOUNDARY FACES 9\n1 3 1 2 3\n1 2 1 4");
    EXPECT_EQ(faces.defaultIds(), (std::vector<unsigned>{1, 2}));
    EXPECT_EQ(nodesOf(*faces.model, 2), (std::vector<unsigned>{1, 4}));
}

// A file that ends before every variable has its values says so as a count section does, and
// a number the end of the file cut short is no value: " 3.00000e" is not 3. The whole values
// before the cut stay.
TEST(FieldViewReader, AFileEndingInsideTheVariablesSaysSoAndKeepsOnlyWholeNumbers) {
    const std::string head = "FIELDVIEW 1 1\nVARIABLE NAMES 2\np\nq\n" + fourNodes +
                             "BOUNDARY FACES 1\n1 4 1 2 3 4\nVARIABLES\n";
    const std::string whole = " 1.00000e-02 2.00000e-02 3.00000e-02 4.00000e-02\n";
    // Each case gives the value text, the sets expected and the line cited. A trailing "3.00000e"
    // or a lone blank ends p after two values. The fourth-case "4.0", shorter than its column and
    // last in the file, is dropped because q would still have nothing. The last case lacks only
    // its final line end and reads whole without a message.
    const struct {
        std::string values;
        std::vector<std::vector<double>> sets;
        std::string message;
    } cases[] = {
        {" 1.00000e-02 2.00000e-02 3.00000e", {{0.01, 0.02}}, "Line : 14"},
        {" 1.00000e-02 2.00000e-02 ", {{0.01, 0.02}}, "Line : 14"},
        {" 1.00000e-02 2.00000e-02 3.00000e-02\n", {{0.01, 0.02, 0.03}}, "Line : 14"},
        {" 1.00000e-02 2.00000e-02 3.00000e-02 4.0", {{0.01, 0.02, 0.03}}, "Line : 14"},
        {whole, {{0.01, 0.02, 0.03, 0.04}}, "Line : 14"},
        {whole + " -1.0000e+00 -2.000", {{0.01, 0.02, 0.03, 0.04}, {-1}}, "Line : 15"},
        {whole + whole, {{0.01, 0.02, 0.03, 0.04}, {0.01, 0.02, 0.03, 0.04}}, ""},
        {whole + " 1.00000e-02 2.00000e-02 3.00000e-02 4.00000e-02",
         {{0.01, 0.02, 0.03, 0.04}, {0.01, 0.02, 0.03, 0.04}},
         ""},
    };
    for (const auto& c : cases) {
        const Read read = readFieldView(head + c.values);
        ASSERT_NE(read.model, nullptr) << c.values;
        // An empty message in a case means no output at all. Otherwise the case's line is followed
        // by the fixed message.
        EXPECT_EQ(read.messages,
                  c.message.empty() ? "" : c.message + " \"\" : the file ends inside a section\n")
            << c.values;
        ASSERT_EQ(read.sets().count(), c.sets.size()) << c.values;
        for (unsigned i = 0; i < c.sets.size(); ++i) {
            EXPECT_EQ(read.values(i), c.sets[i]) << c.values;
        }
    }
}

// The line end after a file's last line is often missing. Whatever section ends the file, it
// reads as it does with the line end; a last number shorter than its column is a value where
// it makes the variables whole, as a number cut by the end of the file never does.
TEST(FieldViewReader, AWholeFileWithoutItsLastLineEndReadsAsWithIt) {
    // The file's lines: FIELDVIEW, the single variable p, four nodes and one face.
    const std::string mesh =
        "FIELDVIEW 1 1\nVARIABLE NAMES 1\np\n" + fourNodes + "BOUNDARY FACES 1\n1 4 1 2 3 4\n";
    const std::string eightNodes = "NODES 8\n" + [] {
        std::string lines;
        for (int i = 0; i < 8; ++i) {
            lines += std::to_string(i) + " 0 0\n";
        }
        return lines;
    }();
    // Each text is a complete file ending in a line end. The last number may be shorter than its
    // 12-character column, as 4.0e-02, 8, 6 or a right-aligned 4, because it completes the
    // variables. The later entries end in other sections, including an unclosed quote.
    const std::string wholeFiles[] = {
        mesh + "VARIABLES\n 1.00000e-02 2.00000e-02 3.00000e-02 4.0e-02\n",
        mesh + "VARIABLES\n 1.00000e-02 2.00000e-02 3.00000e-02 4.00000e-02\n",
        mesh + "VARIABLES\n 1.00000e-02 2.00000e-02 3.00000e-02           4\n",
        "VARIABLE NAMES 2\np\nq\n" + eightNodes + "VARIABLES\n" + columns({1, 2, 3, 4, 5, 6}) +
            columns({7, 8}) + columns({1, 2, 3, 4, 5, 6}) + " 7.00000e+00 8\n",
        "VARIABLE NAMES 1\nstress\n" + fourNodes +
            "BOUNDARY FACES 2\n1 3 1 2 3\n1 3 1 3 4\nVARIABLES\n 5.00000e+00 6\n",
        fourNodes,
        "NODES\n0\n",
        mesh,
        mesh + "LINES CONNECTIVITY 1\n1 2 4 9\n",
        mesh + "COMPONENTS NAME 1\n1 7 \"upper plate\"\n",
        mesh + "COMPONENTS NAME 1\n1 7 \"upper\n",
        "VARIABLE NAMES 1\np\n",
    };
    for (const std::string& text : wholeFiles) {
        // Only the stress file holds per-element values.
        const int location =
            text.find("stress") != std::string::npos ? CValueSet::perElement : CValueSet::perNode;
        const Read withLineEnd = readFieldView(text, location);
        ASSERT_NE(withLineEnd.model, nullptr) << text;
        EXPECT_EQ(withLineEnd.messages, "") << text;
        // Drops the final line end. summary includes the messages, so the shortened file must also
        // read without one.
        const Read without = readFieldView(text.substr(0, text.size() - 1), location);
        ASSERT_NE(without.model, nullptr) << text;
        EXPECT_EQ(summary(without), summary(withLineEnd)) << text;
    }
    // With its line end gone, the short 4.0e-02 still counts as p's fourth value.
    const Read p = readFieldView(wholeFiles[0].substr(0, wholeFiles[0].size() - 1));
    EXPECT_EQ(p.values(0), (std::vector<double>{0.01, 0.02, 0.03, 0.04}));

    const Read cut = readFieldView(mesh + "VARIABLES\n 1.00000e-02 2.00000e-02 3.00000e");
    EXPECT_EQ(cut.messages, "Line : 13 \"\" : the file ends inside a section\n");
    EXPECT_EQ(cut.values(0), (std::vector<double>{0.01, 0.02})) << "3.00000e is cut, not 3";
}

// Blanks after a line's last column, fewer than a column holds, pad it: they are no value,
// wherever the line stands and whether or not a line end follows, so a file reads as it does
// without them. Read as 0, they gave a variable a value past its last node (the colour bar
// then ran from 0) or moved the rest of its values one node on. A whole column of blanks is
// the writer's value it could not write, and keeps its place.
TEST(FieldViewReader, BlanksAfterALinesLastNumberGiveNoValue) {
    const std::string head = "FIELDVIEW 1 1\nVARIABLE NAMES 2\na\nb\n" + fourNodes +
                             "BOUNDARY FACES 1\n1 4 1 2 3 4\nVARIABLES\n";
    // Two 12-character columns per line: a takes 1 to 4 from the first two lines, and b takes 5 to
    // 8 from the last two.
    const std::string lines[] = {" 1.00000e+00 2.00000e+00", " 3.00000e+00 4.00000e+00",
                                 " 5.00000e+00 6.00000e+00", " 7.00000e+00 8.00000e+00"};
    // Builds the file with blanks only on the line numbered padded, and the final line end
    // optional.
    const auto file = [&](std::size_t padded, std::size_t blanks, bool lastLineEnd) {
        std::string text = head;
        for (std::size_t i = 0; i < std::size(lines); ++i) {
            text += lines[i] + std::string(i == padded ? blanks : 0, ' ');
            text += i + 1 < std::size(lines) || lastLineEnd ? "\n" : "";
        }
        return text;
    };
    // Every case runs with LF and with CR LF line ends, and with and without the last line end.
    for (const bool crLf : {false, true}) {
        for (const bool lastLineEnd : {true, false}) {
            const auto read = [crLf](const std::string& text) {
                return readFieldView(crLf ? withCrLf(text) : text);
            };
            const Read plain = read(file(0, 0, lastLineEnd));
            ASSERT_EQ(plain.sets().count(), 2u);
            ASSERT_EQ(plain.values(0), (std::vector<double>{1, 2, 3, 4}));
            ASSERT_EQ(plain.values(1), (std::vector<double>{5, 6, 7, 8}));
            for (const std::size_t padded : {0, 3}) {
                for (const std::size_t blanks : {1, 2, 5, 11}) {
                    EXPECT_EQ(summary(read(file(padded, blanks, lastLineEnd))), summary(plain))
                        << blanks << " blanks after line " << padded << (crLf ? ", CR LF" : "")
                        << (lastLineEnd ? "" : ", no last line end");
                }
            }
        }
    }
    // Two blanks after the last per-element value, with or without a line end, add no third value
    // and no message.
    const std::string perElement = "VARIABLE NAMES 1\ns\n" + fourNodes +
                                   "BOUNDARY FACES 2\n1 3 1 2 3\n1 3 1 3 4\nVARIABLES\n" +
                                   " 5.00000e+00 6.00000e+00  ";
    for (const std::string& text : {perElement, perElement + "\n"}) {
        const Read read = readFieldView(text, CValueSet::perElement);
        EXPECT_EQ(read.messages, "");
        EXPECT_EQ(read.values(0), (std::vector<double>{5, 6}));
    }
}

// Taken, such coordinates would make nodes at non-finite places (or, beyond the range, end
// the section). The node is refused as the other mesh readers refuse one: its id stays free,
// the nodes after it keep theirs, and text that is no number reads as 0.
TEST(FieldViewReader, ANodeWhosePlaceIsNotAFiniteNumberIsRefused) {
    // Each token stands as node 2's z. 1e39 and -3.5e38 are beyond float range, while 3.4e38 on
    // node 4 lies within it.
    for (const char* bad :
         {"nan", "-NaN", "inf", "+Infinity", "1e39", "-3.5e38", "1e400", "1.#INF", "-1.#IND"}) {
        // Node 4's x is abc, which reads as 0.
        const Read read = readFieldView("NODES 4\n1 2 3\n4 5 " + std::string(bad) +
                                        "\n7 8 9\nabc 3.4e38 0\nBOUNDARY FACES 1\n1 3 1 2 3\n");
        ASSERT_NE(read.model, nullptr) << bad;
        EXPECT_EQ(read.messages, "Cannot create a node.\n") << bad;
        EXPECT_EQ(read.nodes().find(2), nullptr) << bad;
        EXPECT_EQ(read.nodes().find(3)->z, 9.0) << bad;
        EXPECT_EQ(read.nodes().find(4)->x, 0.0) << bad;
        // Compared with the float rounding of 3.4e38, since coordinates are stored through float.
        EXPECT_EQ(read.nodes().find(4)->y, static_cast<float>(3.4e38)) << bad;
        // The face still lists node 2 although that node was refused.
        EXPECT_EQ(nodesOf(*read.model, 1), (std::vector<unsigned>{1, 2, 3})) << bad;
    }
}

TEST(FieldViewReader, ASecondFacesSectionNumbersFromOneAgain) {
    // The second section's face takes id 1 again, so the default lists 1 twice. The face with
    // trailing 0 stays in the default, and -1 makes a component with a negative id.
    const Read faces = readFieldView(fourNodes +
                                     "BOUNDARY FACES 3\n1 3 1 2 3\n1 3 1 3 4 0\n"
                                     "1 3 1 2 3\n" +
                                     "BOUNDARY FACES 1\n1 2 3 4 -1\n");
    EXPECT_EQ(faces.messages, "");
    EXPECT_EQ(faces.defaultIds(), (std::vector<unsigned>{1, 2, 3, 1}));
    EXPECT_EQ(faces.component(1).id, -1);
}

TEST(FieldViewReader, CrLfFilesReadAsLfFiles) {
    const std::string text = "VARIABLE NAMES 1\nT\n" + fourNodes +
                             "BOUNDARY FACES 1\n1 3 1 2 3\nVARIABLES\n" + columns({1, 2, 3, 4});
    // Replaces every LF with CR LF, so names and values must read the same without the CR.
    std::string crlf;
    for (char c : text) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    const Read lf = readFieldView(text);
    const Read dos = readFieldView(crlf);
    ASSERT_NE(dos.model, nullptr);
    EXPECT_EQ(dos.sets().get(0)->name, L"T");
    EXPECT_EQ(dos.values(0), lf.values(0));
    EXPECT_EQ(nodesOf(*dos.model, 1), nodesOf(*lf.model, 1));
}

TEST(FieldViewReader, AFileThatDoesNotOpenGivesNoModelAndSaysSo) {
    ConsoleCapture console;
    CFieldViewModelCreator creator(L"/nonexistent/mesh.fvw");
    EXPECT_EQ(creator.createModel(), nullptr);
    EXPECT_EQ(console.text(), "Cannot open /nonexistent/mesh.fvw\n");
    // appendTo fails on the same path too, here given null arguments.
    EXPECT_FALSE(creator.appendTo(L"/nonexistent/mesh.fvw", nullptr, nullptr));
}

TEST(FieldViewReader, TheModelIsNamedAfterTheFile) {
    // A .uns file name reads as well. Model and root take the file's title, and a mesh alone
    // leaves hasResults false.
    ScratchFile file(fourNodes, L"plate.uns");
    CFieldViewModelCreator creator(file.path());
    const std::unique_ptr<CModel> model(creator.createModel());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name, CStaticMethod::getFileTitle(file.path()));
    EXPECT_EQ(model->root->name, model->name);
    EXPECT_FALSE(model->hasResults);
}
