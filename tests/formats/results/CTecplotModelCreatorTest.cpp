#include "formats/results/CTecplotModelCreator.h"
#include "formats/results/ResultTestSupport.h"
#include "foundation/CStaticMethod.h"
#include "foundation/MessageException.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/values/CFloatValueSet.h"
#include "model/values/CValueSetCollection.h"
#include "support/ConsoleCapture.h"
#include "support/LineEnds.h"
#include "support/MeshTestSupport.h"
#include "support/ScratchFile.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using mesh_test::nodesOf;

std::unique_ptr<CModel> readTecplot(const std::string& text) {
    ScratchFile file(text, L"zone.tec");
    CTecplotModelCreator creator(file.path());
    return creator.createModel();
}

std::vector<double> valuesOf(const CModel& model, unsigned set) {
    return result_test::valuesOf(model.getValueSetCollection()->get(set));
}

std::vector<double> coordinatesOf(const CModel& model, unsigned id) {
    const CNode* node = model.getNodeSet()->find(id);
    if (node == nullptr)
        return {};
    return {node->x, node->y, node->z};
}

const std::string brick = "TITLE = \"cube\"\n"
                          "VARIABLES = X, Y, Z, T\n"
                          "ZONE T=\"z\", N=8, E=1, ET=BRICK, F=FEBLOCK\n"
                          "DT=(SINGLE SINGLE SINGLE SINGLE)\n"
                          "0 1 1 0 0 1 1 0\n\n"
                          "0 0 1 1\n0 0 1 1\n\n"
                          "0 0 0 0 1 1 1 1\n\n"
                          "1.5 2.5 3.5 4.5 5.5 6.5 7.5 0.1\n"
                          "1 2 3 4 5 6 7 8\n";

class TecplotLineEnds : public testing::TestWithParam<bool> {};

TEST_P(TecplotLineEnds, ReadsAZoneOfBricksWithItsVariable) {
    const auto model = readTecplot(GetParam() ? withCrLf(brick) : brick);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->hasResults);
    EXPECT_TRUE(model->name.ends_with(L"-zone")) << "the file title, never \"tecplot\"";
    EXPECT_EQ(model->getNodeSet()->end(), 9u);
    EXPECT_EQ(coordinatesOf(*model, 3), (std::vector<double>{1, 1, 0}));
    EXPECT_EQ(coordinatesOf(*model, 8), (std::vector<double>{0, 1, 1}));
    EXPECT_EQ(nodesOf(*model, 1), (std::vector<unsigned>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(model->getElementSet()->find(1)->code(), CHexa().code());
    const auto& component = dynamic_cast<CComponentEntity&>(*model->componentGroup->childAt(0));
    EXPECT_EQ(component.name, L"tecplot");
    EXPECT_EQ(*component.elementIds, std::vector<unsigned>{1});
    // The variable keeps its field whole, blank and line feed included.
    ASSERT_EQ(model->getValueSetCollection()->count(), 1u);
    EXPECT_EQ(model->getValueSetCollection()->get(0)->name, L" T\n");
    // Values are kept in single precision.
    EXPECT_EQ(valuesOf(*model, 0),
              (std::vector<double>{1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, static_cast<float>(0.1)}));
}

INSTANTIATE_TEST_SUITE_P(LfAndCrLf, TecplotLineEnds, testing::Bool());

// With the counts, blocks that follow without blank lines take N numbers each, wherever the
// lines break; a blank line ends a block that falls short, numbers for nodes that block did
// not make are read over, and E element lines end the zone.
TEST(CTecplotModelCreator, ReadsTrianglesWhoseVariablesFollowWithoutBlankLines) {
    ConsoleCapture console;
    const auto model = readTecplot("T\n"
                                   "VARIABLES = \"X\", \"Y\", \"P\"\n"
                                   "ZONE N=4, E=2, T=\"a,b\", ET = Triangle \n"
                                   "x\n"
                                   "1  2\n3.5e1\n\n"
                                   "\n9 8\n7 6 5\n"
                                   "-1 -2 -3 -4\n"
                                   "1 2 3\n2 3 4\n\n"
                                   "4 3 2\n");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(coordinatesOf(*model, 2), (std::vector<double>{2, 8, 0}));
    EXPECT_EQ(coordinatesOf(*model, 3), (std::vector<double>{35, 7, 0}));
    EXPECT_EQ(model->getNodeSet()->end(), 4u);
    ASSERT_EQ(model->getValueSetCollection()->count(), 1u);
    EXPECT_EQ(model->getValueSetCollection()->get(0)->name, L"P");
    EXPECT_EQ(valuesOf(*model, 0), (std::vector<double>{5, -1, -2, -3}));
    EXPECT_EQ(nodesOf(*model, 2), (std::vector<unsigned>{2, 3, 4}));
    EXPECT_EQ(model->getElementSet()->find(3), nullptr);
    EXPECT_EQ(console.text(), "Warnning : the zone declares 4 nodes and 2 elements; 3 nodes and 2 "
                              "elements are read.\n");
}

TEST(CTecplotModelCreator, KeepsTheQuirksOfALayoutWithoutCounts) {
    // A single digit alone on a line ends the x block. An element line that starts with
    // blanks, as Fortran writes its columns, takes its first node id from its first number.
    const auto model = readTecplot("T\nVARIABLES = X\nZONE a, b, c, ET=QUADRILATERAL\n\n"
                                   "1 2 3 4\n5\n"
                                   "   1  2   3 4\n");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getNodeSet()->end(), 5u);
    EXPECT_EQ(nodesOf(*model, 1), (std::vector<unsigned>{1, 2, 3, 4}));
    EXPECT_EQ(model->getElementSet()->find(2), nullptr);
}

TEST(CTecplotModelCreator, RefusesAZoneLineWithoutAKnownElementType) {
    for (const char* zone :
         {"ZONE T=\"x\", N=8, E=1, ET=quad\n", "ZONE N=8, E=1, ZONETYPE=ORDERED\n",
          "ZONE N=8, E=1, F=FEBLOCK, BRICK\n"}) {
        try {
            readTecplot(std::string("T\nVARIABLES = X, Y, Z\n") + zone + "\n0\n");
            ADD_FAILURE() << zone;
        } catch (const MessageException& e) {
            EXPECT_EQ(e.message, L"Unknown Element Type.") << zone;
        }
    }
}

// Every layout below holds the same square: four nodes at z = 0.5, one quadrilateral and P of
// 10, 20, 30, 40. The reader's own layout, and zones as other programs write them: keywords in
// any order and spelling, the data from line 4 on where it starts there, names in quotes or
// apart by blanks, coordinates where the names place them, numbers in Fortran columns, blocks
// that share lines (the counts end them), element lines in Fortran columns, and further zones,
// which are not read and are counted in one line.
TEST(CTecplotModelCreator, ReadsTheSameSquareFromEveryLayout) {
    const std::string square = "0 1 1 0\n0 0 1 1\n0.5 0.5 0.5 0.5\n10 20 30 40\n1 2 3 4\n";
    const struct {
        const char* why;
        std::string text;
        std::string message;
    } cases[] = {
        {"the reader's own layout: no counts, blank lines end the blocks",
         "T\nVARIABLES = X, Y, Z, P\nZONE T=\"own\", ET=QUADRILATERAL\nnot read\n"
         "0 1 1 0\n\n0 0\n1 1\n\n0.5 0.5 0.5 0.5\n\n10 20 30 40\n\n1 2 3 4\n",
         ""},
        {"old keywords, data from line 4, a second zone",
         "TITLE = \"t\"\nVARIABLES = X, Y, Z, P\n"
         "ZONE T=\"Rampant\", N=4, E=1, ET=QUADRILATERAL, F=FEBLOCK\n"
         "0 1 1\n0\n0 0 1\n1\n0.5 0.5\n0.5 0.5\n10 20 30\n40\n"
         "         1         2         3         4\n"
         "ZONE T=\"second\", N=1, E=0, ET=QUADRILATERAL\n9\n",
         "Warnning : only the first zone of the file is read; 1 further zone is not read.\n"},
        {"new keywords, a header line 4, blank lines between blocks",
         "TITLE = \"t\"\nVARIABLES = X, Y, Z, P\n"
         "ZONE T=\"a, b\" NODES=4 ELEMENTS=1 DATAPACKING=BLOCK ZONETYPE=FEQuadrilateral\n"
         "DT=(SINGLE SINGLE SINGLE SINGLE)\n"
         "0 1 1 0\n\n0 0 1 1\n\n\n0.5 0.5 0.5 0.5\n\n10 20 30 40\n\n 1 2\t3,4\n",
         ""},
        {"quoted names between commas",
         "T\nVARIABLES=\"X\",\"Y\",\"Z\",\"P\"\nZONE N=4, E=1, ET=QUADRILATERAL\n" + square, ""},
        {"quoted names apart by blanks",
         "T\nVARIABLES = \"X\" \"Y\"  \"Z\"\t\"P\"\nZONE N=4, E=1, ET=QUADRILATERAL\n" + square,
         ""},
        {"unquoted names apart by blanks, in any letter case",
         "T\nvariables = x y Z P\nZONE N=4, E=1, ET=QUADRILATERAL\n" + square, ""},
        {"coordinates where the names place them",
         "T\nVARIABLES = \"P\" \"Y\" \"X\" \"Z\"\nZONE N=4, E=1, ET=QUADRILATERAL\n"
         "10 20 30 40\n0 0 1 1\n0 1 1 0\n0.5 0.5 0.5 0.5\n1 2 3 4\n",
         ""},
        {"Fortran columns: runs of blanks and tabs",
         "T\nVARIABLES = \"X\", \"Y\", \"Z\", \"P\"\nZONE N=4, E=1, ET=QUADRILATERAL\n\n"
         "  0.00000e+00  1.00000e+00\t 1.00000e+00  0.00000e+00\n"
         "  0.00000e+00  0.00000e+00  1.00000e+00  1.00000e+00\n\n"
         "  5.00000e-01  5.00000e-01  5.00000e-01  5.00000e-01\n"
         "  1.00000e+01  2.00000e+01  3.00000e+01  4.00000e+01\n"
         "      1      2      3      4\n",
         ""},
        {"blocks that share lines, then two further zones",
         "T\nVARIABLES = \"X\",\"Y\",\"Z\",\"P\"\nZONE N=4, E=1, ET=QUADRILATERAL\n"
         "0 1 1 0 0 0 1 1 0.5 0.5\n0.5 0.5 10 20 30 40\n1 2 3 4\n"
         "ZONE T=\"ordered\", I=2, J=2\n1 2 1 2\nzone T=\"third\"\n",
         "Warnning : only the first zone of the file is read; 2 further zones are not read.\n"},
        {"point packing, one node a line",
         "T\nVARIABLES = X, Y, Z, P\nZONE N=4, E=1, F=FEPOINT, ET=QUADRILATERAL\n"
         "0 0 0.5 10\n1\t0\t0.5\t20\n1,1,0.5,30\n\n0 1 0.5 40\n1 2 3 4\n",
         ""},
        {"point packing, nodes across lines",
         "T\nVARIABLES = X, Y, Z, P\nZONE ZONETYPE=FEQUADRILATERAL, DATAPACKING=POINT, "
         "NODES=4, ELEMENTS=1\n0 0 0.5 10 1\n0 0.5 20 1 1 0.5\n30 0 1 0.5 40\n 1 2 3 4\n",
         ""},
        {"point packing in Fortran columns, quoted names",
         "T\n Variables=\"X\",\"Y\",\"Z\",\"P\"\n Zone N=         4, E=         1, F=FEPOINT, "
         "ET=QUADRILATERAL\n"
         "   0.000000E+00   0.000000E+00   0.500000       10.0000    \n"
         "    1.00000       0.000000E+00   0.500000       20.0000    \n"
         "    1.00000        1.00000       0.500000       30.0000    \n"
         "   0.000000E+00    1.00000       0.500000       40.0000    \n"
         "     1     2     3     4\n",
         ""},
    };
    for (const auto& c : cases) {
        ScratchFile file(c.text, L"zone.tec");
        ConsoleCapture console;
        CTecplotModelCreator creator(file.path());
        const auto model = creator.createModel();
        ASSERT_NE(model, nullptr) << c.why;
        EXPECT_EQ(console.text(), c.message) << c.why;
        EXPECT_EQ(model->getNodeSet()->end(), 5u) << c.why;
        EXPECT_EQ(coordinatesOf(*model, 1), (std::vector<double>{0, 0, 0.5})) << c.why;
        EXPECT_EQ(coordinatesOf(*model, 2), (std::vector<double>{1, 0, 0.5})) << c.why;
        EXPECT_EQ(coordinatesOf(*model, 3), (std::vector<double>{1, 1, 0.5})) << c.why;
        EXPECT_EQ(coordinatesOf(*model, 4), (std::vector<double>{0, 1, 0.5})) << c.why;
        ASSERT_EQ(model->getValueSetCollection()->count(), 1u) << c.why;
        EXPECT_EQ(CStaticMethod::trim(model->getValueSetCollection()->get(0)->name), L"P") << c.why;
        EXPECT_EQ(valuesOf(*model, 0), (std::vector<double>{10, 20, 30, 40})) << c.why;
        EXPECT_EQ(nodesOf(*model, 1), (std::vector<unsigned>{1, 2, 3, 4})) << c.why;
        EXPECT_EQ(model->getElementSet()->end(), 2u) << c.why;
    }
}

// A variable placed at the cells has one value an element; its block ends after E numbers.
TEST(CTecplotModelCreator, ReadsVariablesPlacedAtTheCells) {
    const auto model = readTecplot("T\nVARIABLES = X, Y, P, Q\nZONE N=4, E=2, ET=TRIANGLE, "
                                   "VARLOCATION=([4]=CELLCENTERED, [3]=NODAL)\n"
                                   "0 1 1 0\n0 0 1 1\n1 2 3 4\n7 8\n1 2 3\n1 3 4\n");
    ASSERT_NE(model, nullptr);
    const CValueSetCollection& sets = *model->getValueSetCollection();
    ASSERT_EQ(sets.count(), 2u);
    EXPECT_EQ(sets.get(0)->location, CValueSet::perNode);
    EXPECT_EQ(valuesOf(*model, 0), (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(sets.get(1)->location, CValueSet::perElement);
    EXPECT_EQ(valuesOf(*model, 1), (std::vector<double>{7, 8}));
    EXPECT_EQ(nodesOf(*model, 2), (std::vector<unsigned>{1, 3, 4}));
}

TEST(CTecplotModelCreator, SaysWhereAZoneFallsShortOfItsCountsOrCannotBeRead) {
    const struct {
        const char* why;
        std::string zone;
        std::string data;
        std::string message;
    } cases[] = {
        {"a block and the elements short", "ZONE N=5, E=2, ET=TRIANGLE\nx\n",
         "1 2 3 4\n\n0 0 1 1\n\n1 2 3 4 5\n\n1 2 3\n",
         "Warnning : the zone declares 5 nodes and 2 elements; 4 nodes and 1 elements are "
         "read.\n"},
        {"point packing cut short", "ZONE N=3, E=1, F=FEPOINT, ET=TRIANGLE\n", "0 0 1\n1 0 2\n",
         "Warnning : the zone declares 3 nodes and 1 elements; 2 nodes and 0 elements are "
         "read.\n"},
    };
    for (const auto& c : cases) {
        ScratchFile file("T\nVARIABLES = X, Y, P\n" + c.zone + c.data, L"zone.tec");
        ConsoleCapture console;
        CTecplotModelCreator creator(file.path());
        ASSERT_NE(creator.createModel(), nullptr) << c.why;
        EXPECT_EQ(console.text(), c.message) << c.why;
    }
    // Point packing needs the counts to know where a node's numbers end.
    try {
        readTecplot("T\nVARIABLES = X, Y, P\nZONE T=\"p\", F=FEPOINT, ET=TRIANGLE\n0 0 1\n");
        ADD_FAILURE() << "point packing without counts";
    } catch (const MessageException& e) {
        EXPECT_EQ(e.message, L"Point packing (F=FEPOINT, DATAPACKING=POINT) is read only when the "
                             L"zone line gives N= and E=.");
    }
}

// A file that ends short of its zone's counts was cut inside its last line when that line has
// no line end: the line gives no element (its ids may be cut short or missing), the number it
// ends in is no value, and a node whose numbers it leaves short is not made. The zone's last
// element line without its line end is cut where it lacks ids. A whole file read to its counts
// may still lack its last line end.
TEST(CTecplotModelCreator, GivesNothingOfTheLineTheEndOfTheFileCuts) {
    const std::string head = "T\nVARIABLES = X, Y, P\nZONE N=4, E=3, ";
    const std::string elements = "1 2 3\n1 3 4\n2 3 4";
    const std::string point =
        head + "F=FEPOINT, ET=TRIANGLE\n0 0 10.5\n1 0 20.5\n1 1 30.5\n0 1 40.5\n" + elements;
    const std::string block =
        head + "ET=TRIANGLE\n0 1 1 0\n0 0 1 1\n10.5 20.5 30.5 40.5\n" + elements;
    const std::vector<double> allValues = {10.5, 20.5, 30.5, 40.5};
    const std::vector<double> threeValues = {10.5, 20.5, 30.5};
    const auto cutAfter = [](const std::string& text, const std::string& end) {
        return text.substr(0, text.rfind(end) + end.size());
    };
    const struct {
        const char* why;
        std::string text;
        unsigned nodes;
        unsigned elements;
        std::vector<double> values;
    } cases[] = {
        {"point packing, whole", point, 4, 3, allValues},
        {"block packing, whole", block, 4, 3, allValues},
        {"inside an element's ids", cutAfter(point, "1 3"), 4, 1, allValues},
        {"after a blank of an element line", cutAfter(point, "1 3 "), 4, 1, allValues},
        {"inside an element line of blocks", cutAfter(block, "1 3"), 4, 1, allValues},
        {"inside the last element's ids", cutAfter(point, "2 3"), 4, 2, allValues},
        {"after a blank of the last element line", cutAfter(block, "2 3 "), 4, 2, allValues},
        {"inside a node's last number", cutAfter(point, "0 1 40"), 3, 0, threeValues},
        {"inside a node's first number", cutAfter(point, "30.5\n0"), 3, 0, threeValues},
        {"after a node's first number", cutAfter(point, "30.5\n0 "), 3, 0, threeValues},
        {"inside the last number of a block", cutAfter(block, "30.5 40"), 4, 0, threeValues},
    };
    for (const auto& c : cases) {
        ConsoleCapture console;
        const auto model = readTecplot(c.text);
        ASSERT_NE(model, nullptr) << c.why;
        EXPECT_EQ(model->getNodeSet()->entryCount(), c.nodes) << c.why;
        EXPECT_EQ(model->getElementSet()->entryCount(), c.elements) << c.why;
        if (c.elements > 0) {
            EXPECT_EQ(nodesOf(*model, 1), (std::vector<unsigned>{1, 2, 3})) << c.why;
        }
        EXPECT_EQ(valuesOf(*model, 0), c.values) << c.why;
        std::string expected;
        if (c.elements < 3)
            expected = "Warnning : the zone declares 4 nodes and 3 elements; " +
                       std::to_string(c.nodes) + " nodes and " + std::to_string(c.elements) +
                       " elements are read.\n";
        EXPECT_EQ(console.text(), expected) << c.why;
    }
}

// Elements and values of a zone without nodes stand on nothing: the model keeps nothing, and
// the load says in its one line that nothing could be read.
TEST(CTecplotModelCreator, KeepsNothingOfAZoneWithoutNodes) {
    ConsoleCapture console;
    const auto model = readTecplot("T\nVARIABLES = X, Y, P\nZONE a, b, c, ET=TRIANGLE\nx\n"
                                   "\n0 0 1\n\n1 2 3\n\n1 2 3\n");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getNodeSet()->end(), 0u);
    EXPECT_EQ(model->getElementSet()->end(), 0u);
    EXPECT_EQ(model->getValueSetCollection()->count(), 0u);
    EXPECT_EQ(console.text(), "");
}

TEST(CTecplotModelCreator, GivesNoModelForAFileThatDoesNotOpen) {
    CTecplotModelCreator creator(L"/nonexistent/zone.tec");
    EXPECT_EQ(creator.createModel(), nullptr);
}

} // namespace
