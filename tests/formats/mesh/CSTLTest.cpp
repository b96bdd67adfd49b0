/*
 * Checks reading ASCII STL text into a CModel with CSTLascModelCreator and writing a model back
 * out with CSTLFileWriter. Each read goes through readStl, which hands the text to the shared
 * readWith helper and returns the model with the console messages and the path used. Reader tests
 * compare node and element counts, corner ids, component names and the exact warning or error
 * text. Writer tests compare the output byte for byte and read it back.
 */
#include "formats/mesh/CSTLFileWriter.h"
#include "formats/mesh/CSTLascModelCreator.h"
#include "model/tree/CBranchGroup.h"
#include "support/ConsoleCapture.h"
#include "support/MeshTestSupport.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace mesh_test;

namespace {

// All reader tests use the same name, so expected warnings can be built from read.path.
Read readStl(const std::string& text) {
    return readWith<CSTLascModelCreator>(text, L"part.stl");
}

// The normal line is always 0 0 1, so cases differ only in their three vertex texts.
std::string facet(const std::string& a, const std::string& b, const std::string& c) {
    return "facet normal 0 0 1\n outer loop\n  vertex " + a + "\n  vertex " + b + "\n  vertex " +
           c + "\n endloop\nendfacet\n";
}

} // namespace

TEST(CSTLascModelCreator, ReadsAGmshFileWithMergedVertices) {
    Read read = readStl(fixture("gmsh.stl"));
    ASSERT_NE(read.model, nullptr);
    EXPECT_EQ(read.messages, "");
    CModel& model = *read.model;
    EXPECT_TRUE(model.name.ends_with(L"-part")) << "the file title";
    // end() is one past the highest id, as ids run densely from 1, so 6 means ids 1 to 5.
    EXPECT_EQ(model.getNodeSet()->end(), 6u) << "five distinct vertices";
    EXPECT_EQ(nodesOf(model, 1), (std::vector<unsigned>{1, 2, 3}));
    // Element 4 reuses nodes 1 and 3: a vertex repeated in a later facet maps to the node made for
    // its first occurrence.
    EXPECT_EQ(nodesOf(model, 4), (std::vector<unsigned>{5, 1, 3}));
    const std::vector<CComponentEntity*> parts = components(model);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0]->name, L"created") << "the first word, lower-cased";
    EXPECT_EQ(*parts[0]->elementIds, (std::vector<unsigned>{1, 2, 3, 4}));
    EXPECT_EQ(model.getElementSet()->find(4)->partId, 1);
}

TEST(CSTLascModelCreator, SolidsFacetsAndVerticesAsTheLinesGiveThem) {
    struct Case {
        const char* why;
        std::string text;
        unsigned nodes;
        unsigned elements;
        std::vector<std::wstring> names;
    };
    const std::string tri = facet("0 0 0", "1 0 0", "0 1 0");
    // Each case gives the node and element counts expected and the component names in order. SOLID
    // B shows the keyword in any case and its name lowered. The 0.1 case relies on 0.10000000001
    // rounding to the same float as 0.1. Vertex lines outside a complete triangle still make
    // nodes, and an empty file makes no component.
    const std::vector<Case> cases = {
        {"two named solids", "solid a\n" + tri + "endsolid\nSOLID B\n" + tri, 3, 2, {L"a", L"b"}},
        {"a nameless solid gets the automatic component",
         "solid\n" + tri + tri,
         3,
         2,
         {L"Component"}},
        {"tabs separate like blanks",
         "solid\tname\nfacet normal 0 0 1\nouter\tloop\nvertex\t0\t0\t0\n\tvertex 1\t0 0\n"
         "VERTEX 0 1 0\t\nendloop\n",
         3,
         1,
         {L"name"}},
        {"single precision merges, and -0 with 0",
         "solid s\n" + facet("0.1 0 0", "0.10000000001 -0 0", "0 1 0"),
         2,
         1,
         {L"s"}},
        {"a fourth vertex is a node but no corner",
         "solid s\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nvertex 5 5 5\n"
         "endloop\n",
         4,
         1,
         {L"s"}},
        {"two vertices make no triangle but the component",
         "outer loop\nvertex 0 0 0\nvertex 1 0 0\nendloop\n",
         2,
         0,
         {L"Component"}},
        {"CR LF lines",
         "solid s\r\nouter loop\r\nvertex 0 0 0\r\nvertex 1 0 0\r\nvertex 0 1 0\r\n"
         "endloop\r\n",
         3,
         1,
         {L"s"}},
        {"an empty file", "", 0, 0, {}},
    };
    for (const Case& c : cases) {
        Read read = readStl(c.text);
        ASSERT_NE(read.model, nullptr) << c.why;
        CModel& model = *read.model;
        // Expected end() is the count plus one, since ids start at 1, and 0 for an empty model:
        // three nodes give 4.
        EXPECT_EQ(model.getNodeSet()->end(), c.nodes == 0 ? 0 : c.nodes + 1) << c.why;
        EXPECT_EQ(model.getElementSet()->end(), c.elements == 0 ? 0 : c.elements + 1) << c.why;
        EXPECT_EQ(componentNames(model), c.names) << c.why;
    }
    // The merged case keeps its triangle with corners 1, 1 and 2 rather than dropping it.
    EXPECT_EQ(nodesOf(*readStl(cases[3].text).model, 1), (std::vector<unsigned>{1, 1, 2}));
}

// A file cut short keeps the facets that end before the cut and says where it ends; a whole
// file, with or without its solid line, says nothing.
TEST(CSTLascModelCreator, AFileCutShortKeepsItsWholeFacetsAndSaysSo) {
    const std::string tri = facet("0 0 0", "1 0 0", "0 1 0");
    const std::string whole = "solid s\n" + tri + facet("1 0 0", "1 1 0", "0 1 0") + "endsolid s\n";
    const std::string inFacet = "\" ends inside a facet; the whole facets before it are read.\n";
    const std::string beforeEnd =
        "\" ends before its endsolid; the facets before the end are read.\n";
    // rfind("vertex") cuts just before the last vertex line, leaving the second facet with two
    // vertices; find("endsolid") keeps both facets but drops the end.
    const struct {
        const char* why;
        std::string text;
        unsigned triangles;
        std::string tail; // of the one warning, after the path
    } cases[] = {
        {"a whole file", whole, 2, ""},
        {"facets without a solid", tri + tri, 2, ""},
        {"cut after two vertices", whole.substr(0, whole.rfind("vertex")), 1, inFacet},
        {"cut after the facet line", "solid s\n" + tri + "facet normal 0 0 1\n", 1, inFacet},
        {"cut before endsolid", whole.substr(0, whole.find("endsolid")), 2, beforeEnd},
    };
    for (const auto& c : cases) {
        const Read read = readStl(c.text);
        ASSERT_NE(read.model, nullptr) << c.why;
        EXPECT_EQ(read.model->getElementSet()->entryCount(), c.triangles) << c.why;
        // The warning names the path readWith used, taken from read.path, followed by the case's
        // tail; a whole file must leave no message at all.
        EXPECT_EQ(read.messages,
                  c.tail.empty() ? "" : "Warnning : The file \"" + read.path + c.tail)
            << c.why;
    }
}

TEST(CSTLascModelCreator, SolidNamesInCodePage932LowerOnlyLettersAToZ) {
    // The literal is split because a hex escape takes every hex digit after it, so \x51AB would be
    // read as one escape.
    const Read read = readStl("solid \x95\x94\x95\x69\x82\x51"
                              "AB\n" +
                              facet("0 0 0", "1 0 0", "0 1 0"));
    ASSERT_NE(read.model, nullptr);
    EXPECT_EQ(componentNames(*read.model), (std::vector<std::wstring>{L"部品２ab"}));
}

// A binary file is refused, not loaded as an empty model with success.
TEST(CSTLascModelCreator, BinaryFilesAreRefusedWithAnErrorAndNoModel) {
    // Builds a binary STL: an 80-byte header padded with blanks, a four-byte facet count with its
    // lowest byte first, then 50 zero bytes per facet. binary("solid exported", 2, 2) is 80 + 4 +
    // 100 = 184 bytes.
    const auto binary = [](const std::string& header, std::uint32_t count, std::size_t facets) {
        std::string bytes = header;
        bytes.resize(80, ' ');
        for (int i = 0; i < 4; ++i) {
            // Shift binds tighter than &, so each step takes byte i of the count, least
            // significant first.
            bytes += static_cast<char>(count >> (8 * i) & 0xFF);
        }
        return bytes + std::string(50 * facets, '\0');
    };
    // Every binary case is refused, including headers that start with solid like ASCII text,
    // whether the count matches, has padding after it or is 0. Both ASCII cases load one triangle.
    const struct {
        const char* why;
        std::string bytes;
        bool refused;
    } cases[] = {
        {"a header starting with solid, the count matching the size",
         binary("solid exported", 2, 2), true},
        {"no solid and bytes no text holds", binary("binary", 3, 2), true},
        {"an empty binary file", binary("", 0, 0), true},
        {"a header starting with solid, two bytes of padding after the facets",
         binary("solid exported", 2, 2) + "  ", true},
        {"a header starting with solid, the count left at 0", binary("solid", 0, 2), true},
        {"ASCII with solid", "solid a\n" + facet("0 0 0", "1 0 0", "0 1 0"), false},
        {"ASCII facets without solid", facet("0 0 0", "1 0 0", "0 1 0"), false},
    };
    for (const auto& c : cases) {
        const Read read = readStl(c.bytes);
        if (c.refused) {
            EXPECT_EQ(read.model, nullptr) << c.why;
            EXPECT_EQ(read.messages, "Error : binary STL is not supported\n") << c.why;
        } else {
            ASSERT_NE(read.model, nullptr) << c.why;
            EXPECT_EQ(read.model->getElementSet()->entryCount(), 1u) << c.why;
        }
    }
}

// Taken, such coordinates would print "inf" in the extents and make a model of NaNs that shows
// nothing; text that is no number, read as 0, would move the vertex to the origin.
TEST(CSTLascModelCreator, AVertexThatIsNotThreeFiniteDecimalsIsRefusedWithItsFacet) {
    const std::string good = facet("0 0 0", "1 0 0", "0 1 0");
    // The bad texts cover NaN, infinity, values past the float range such as 1e39, characters
    // after a number, too few coordinates and a hex form.
    for (const char* bad : {"nan 0 0", "0 inf 0", "0 0 1e999", "1e39 0 0", "-1.#IND 0 0",
                            "1.5x 0 0", "0 0", "0x1 0 0"}) {
        // The bad vertex is the middle one of the first facet, so that facet is dropped while the
        // good facet after it is read.
        const Read read = readStl("solid s\n" + facet("2 2 2", bad, "3 3 3") + good + "endsolid\n");
        ASSERT_NE(read.model, nullptr) << bad;
        EXPECT_EQ(read.messages, "Cannot create a node.\n") << bad;
        const CModel& model = *read.model;
        // 2 2 2 and 3 3 3 from the dropped facet keep ids 1 and 2, the bad vertex takes no id, and
        // the good facet makes 3, 4 and 5.
        EXPECT_EQ(model.getNodeSet()->entryCount(), 5u) << bad << ": the good vertices stay";
        EXPECT_EQ(model.getElementSet()->entryCount(), 1u) << bad;
        EXPECT_EQ(nodesOf(model, 1), (std::vector<unsigned>{3, 4, 5})) << bad;
    }
    const Read tiny = readStl(facet("1e-320 0 0", "1 0 0", "0 1 0"));
    EXPECT_EQ(tiny.messages, "") << "a value below the float range is zero, not refused";
    EXPECT_EQ(tiny.model->getElementSet()->entryCount(), 1u);
}

TEST(CSTLascModelCreator, AMissingFileGivesNoModelAndSaysSo) {
    ConsoleCapture console;
    CSTLascModelCreator creator(L"/nonexistent/part.stl");
    EXPECT_EQ(creator.createModel(), nullptr);
    EXPECT_EQ(console.text(), "Cannot open /nonexistent/part.stl\n");
    CModel model(L"m");
    std::vector<CComponentEntity*> added;
    // appendTo reports the missing file by returning false.
    EXPECT_FALSE(creator.appendTo(L"/nonexistent/part.stl", &model, &added));
}

TEST(CSTLFileWriter, WritesTrianglesOfEveryComponentByteForByte) {
    CModel model(L"m");
    CNodeSet* nodes = model.getNodeSet();
    nodes->add(1, CNode(1, 0.0, 0.0, 0.0));
    nodes->add(2, CNode(2, 2.0, 0.0, 0.0));
    // The small z of node 3 tilts the normal: edges (2, 0, 0) and (0, 0.5, -1.25e-7) cross to (-0,
    // 2.5e-7, 1), already of length about 1.
    nodes->add(3, CNode(3, 0.0, 0.5, -1.25e-7));
    // Node 4 sits on node 1, so triangle 3 has zero area and its normal prints as zeros.
    nodes->add(4, CNode(4, 0.0, 0.0, 0.0));
    CElementSet* elements = model.getElementSet();
    elements->addTria(1, CTria(1, 1, 2, 3));
    elements->addQuad(2, CQuad(2, 1, 2, 3, 4));
    elements->addTria(3, CTria(3, 1, 4, 2));
    // The quad and the rod are absent from the expected output, and element 9 in the component
    // list does not exist; only triangles are written.
    elements->addRod(4, CRod(4, 1, 2));
    addComponent(model, 1, L"Plate", {1, 2, 3, 9});
    // A nameless component holding only the rod still writes its solid and endsolid lines, with
    // nothing after solid.
    addComponent(model, 2, L"", {4});
    OutputPath out(L"out.stl");
    CSTLFileWriter writer;
    EXPECT_EQ(writer.getFormatName(), L"STL");
    ASSERT_TRUE(writer.write(&model, out.path()));
    const std::string expected =
        "solid Plate\n"
        // The cross product gives -0 for x, which "%13.10f" prints with its sign.
        "facet normal  -0.0000000000  0.0000002500  1.0000000000\n"
        "    outer loop\n"
        "       vertex  0.000000e+00  0.000000e+00  0.000000e+00\n"
        "       vertex  2.000000e+00  0.000000e+00  0.000000e+00\n"
        "       vertex  0.000000e+00  5.000000e-01 -1.250000e-07\n"
        "    endloop\n"
        "endfacet\n"
        "facet normal   0.0000000000  0.0000000000  0.0000000000\n"
        "    outer loop\n"
        "       vertex  0.000000e+00  0.000000e+00  0.000000e+00\n"
        "       vertex  0.000000e+00  0.000000e+00  0.000000e+00\n"
        "       vertex  2.000000e+00  0.000000e+00  0.000000e+00\n"
        "    endloop\n"
        "endfacet\n"
        "endsolid\n"
        "solid \n"
        "endsolid\n";
    EXPECT_EQ(withoutCr(out.text()), expected);
    EXPECT_EQ(writer.getElementCount(), 2u);
    EXPECT_EQ(writer.getNodeCount(), 2u) << "one per facet";

    OutputPath none(L"none.stl");
    CSTLFileWriter nothing;
    EXPECT_FALSE(nothing.write(nullptr, none.path()));
    EXPECT_FALSE(none.exists());
}

TEST(CSTLFileWriter, ReadsBackToTheSameTrianglesAndMergedNodes) {
    std::unique_ptr<CModel> model = readStl(fixture("gmsh.stl")).model;
    ASSERT_NE(model, nullptr);
    // A value with more digits than single precision shows how much the written text keeps.
    model->getNodeSet()->find(5)->x = 0.123456789;
    OutputPath out(L"trip.stl");
    CSTLFileWriter writer;
    ASSERT_TRUE(writer.write(model.get(), out.path()));
    Read back = readStl(out.text());
    ASSERT_NE(back.model, nullptr);
    EXPECT_EQ(back.model->getNodeSet()->end(), 6u);
    for (unsigned id = 1; id <= 4; ++id) {
        EXPECT_EQ(nodesOf(*back.model, id), nodesOf(*model, id)) << id;
    }
    // The writer prints 0.123456789 as 1.234568e-01, and the reader keeps it as a float, hence
    // 0.1234568f widened.
    EXPECT_EQ(back.model->getNodeSet()->find(5)->x, static_cast<double>(0.1234568f))
        << "seven significant digits";
    EXPECT_EQ(components(*back.model)[0]->name, L"created");
}
