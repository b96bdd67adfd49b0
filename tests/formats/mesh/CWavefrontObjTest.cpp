/*
 * Checks reading Wavefront OBJ text into a CModel with CWavefrontObjModelCreator and writing
 * models back with CWavefrontObjFileWriter. Reads go through readObj, which hands the text to
 * readWith, and most face tests sit on the four vertices of square. Reader tests cover face
 * reference forms, how polygons become triangles, refused references and vertices, and groups
 * becoming components whose colours come from an index shared between reads. Writer tests compare
 * output byte for byte, follow vertex numbering over sparse node ids and normals over spread
 * element ids, and read the output back.
 */
#include "formats/mesh/CWavefrontObjFileWriter.h"
#include "formats/mesh/CWavefrontObjModelCreator.h"
#include "foundation/CRgb.h"
#include "model/tree/CBranchGroup.h"
#include "support/ConsoleCapture.h"
#include "support/MeshTestSupport.h"

#include <gtest/gtest.h>
#include <memory>

using namespace mesh_test;

namespace {

Read readObj(const std::string& text) {
    return readWith<CWavefrontObjModelCreator>(text, L"shape.obj");
}

// Four corners of a unit square, so references 1 to 4, or -4 to -1, are all valid here.
const std::string square = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n";

} // namespace

TEST(CWavefrontObjModelCreator, ReadsAMeshioFileWithoutGroups) {
    Read read = readObj(fixture("meshio.obj"));
    ASSERT_NE(read.model, nullptr);
    EXPECT_EQ(read.messages, "");
    CModel& model = *read.model;
    EXPECT_EQ(model.getNodeSet()->end(), 6u);
    EXPECT_EQ(model.getNodeSet()->find(5)->y, 0.5);
    EXPECT_EQ(nodesOf(model, 1), (std::vector<unsigned>{2, 5, 3}));
    EXPECT_EQ(nodesOf(model, 2), (std::vector<unsigned>{1, 2, 3}));
    EXPECT_EQ(nodesOf(model, 3), (std::vector<unsigned>{3, 4, 1})) << "split along 1-3";
    ASSERT_EQ(componentNames(model), std::vector<std::wstring>{L"Component"})
        << "faces before any group are shown and written";
    EXPECT_EQ(*components(model)[0]->elementIds, (std::vector<unsigned>{1, 2, 3}));
    EXPECT_EQ(model.getElementSet()->find(3)->partId, 1);
}

TEST(CWavefrontObjModelCreator, FacesAndReferencesInEveryForm) {
    struct Case {
        const char* why;
        std::string faces;
        std::vector<std::vector<unsigned>> triangles;
    };
    // A polygon becomes triangles in a rotating order: each new triangle starts at the previous
    // third corner, takes the next reference and ends at the first. So 1 2 3 4 gives 1 2 3 and 3 4
    // 1, and 1 2 3 5 4 gives 1 2 3, 3 5 1 and 5 4 1.
    const std::vector<Case> cases = {
        {"texture and normal indices are read over", "f 1/1/1 2//2 3/3\n", {{1, 2, 3}}},
        {"negative references count back from the last vertex",
         "f -4 -3 -2 -1\n",
         {{1, 2, 3}, {3, 4, 1}}},
        {"a pentagon is fanned from its first vertex",
         "v 0.5 2 0\nf 1 2 3 5 4\n",
         {{1, 2, 3}, {3, 5, 1}, {5, 4, 1}}},
        {"fewer than three references make nothing", "f 1 2\nf\nf 1 2 3\n", {{1, 2, 3}}},
        {"tabs separate like blanks", "f\t1\t2 \t3\n", {{1, 2, 3}}},
        {"a backslash continues a face on the next line",
         "f 1 2 \\\n  3 4\n",
         {{1, 2, 3}, {3, 4, 1}}},
        {"over more lines, CR LF and blanks after the backslash",
         "f 1\\\r\n2 \\  \r\n 3\r\nf 2 3 4\n",
         {{1, 2, 3}, {2, 3, 4}}},
        {"a comment ending in a backslash continues nothing",
         "# C:\\models\\\nf 1 2 3\n",
         {{1, 2, 3}}},
    };
    for (const Case& c : cases) {
        // Each case follows g part, so no faces come before a group and the first component is
        // part.
        Read read = readObj(square + "g part\n" + c.faces);
        ASSERT_NE(read.model, nullptr) << c.why;
        const CModel& model = *read.model;
        EXPECT_EQ(model.getElementSet()->end(), c.triangles.size() + 1) << c.why;
        for (unsigned id = 1; id <= c.triangles.size(); ++id) {
            EXPECT_EQ(nodesOf(model, id), c.triangles[id - 1]) << c.why << " " << id;
        }
        EXPECT_EQ(components(model)[0]->elementIds->size(), c.triangles.size()) << c.why;
    }
}

// A face is refused whole, with its line, rather than made on a vertex 0 that no file gives;
// the faces after it are read.
TEST(CWavefrontObjModelCreator, AFaceWithAReferenceNamingNoVertexIsRefusedWithItsLine) {
    // The face is the sixth line of the text, after four vertex lines and g part. The cases give a
    // non-number, a number with junk, 0, -9 reaching past the four vertices and an empty vertex
    // part; a continued face is quoted joined, numbered by its first line, with the backslash
    // shown as a blank and the CR dropped.
    const struct {
        std::string face;
        const char* message;
    } cases[] = {
        {"f 1 2 x\n", "Line : 6 \"f 1 2 x\"\n"},
        {"f 1 2 3x\n", "Line : 6 \"f 1 2 3x\"\n"},
        {"f 0 1 2\n", "Line : 6 \"f 0 1 2\"\n"},
        {"f -9 1 2\n", "Line : 6 \"f -9 1 2\"\n"},
        {"f /1 2 3\n", "Line : 6 \"f /1 2 3\"\n"},
        {"f 1 \\\n2 y 4\r\n", "Line : 6 \"f 1  2 y 4\"\n"},
    };
    for (const auto& c : cases) {
        Read read = readObj(square + "g part\n" + c.face + "f 2 3 4\n");
        ASSERT_NE(read.model, nullptr) << c.face;
        EXPECT_EQ(read.messages, c.message);
        const CModel& model = *read.model;
        // Only the good face after the refused one is made, and it takes element id 1.
        EXPECT_EQ(model.getElementSet()->entryCount(), 1u) << c.face;
        EXPECT_EQ(nodesOf(model, 1), (std::vector<unsigned>{2, 3, 4})) << c.face;
    }
}

TEST(CWavefrontObjModelCreator, GroupsBecomeComponentsWithCyclingColours) {
    // groupColourIndex is static and shared by every read, so colours are checked relative to its
    // value before this read.
    const int first = CWavefrontObjModelCreator::groupColourIndex;
    // g A starts component a, g a right after it goes on with it, g x B is kept as b with no
    // faces, a later g a starts a new component, and a bare g starts one with an empty name that
    // takes face 4.
    Read read = readObj(square + "f 1 2 3\ng A\nf 1 2 3\ng a\nf 2 3 4\ng x B\ng a\ng\nf 1 3 4\n");
    ASSERT_NE(read.model, nullptr);
    const CModel& model = *read.model;
    EXPECT_EQ(componentNames(model),
              (std::vector<std::wstring>{L"Component", L"a", L"b", L"a", L""}));
    const std::vector<CComponentEntity*> parts = components(model);
    EXPECT_EQ(*parts[1]->elementIds, (std::vector<unsigned>{2, 3})) << "the same name goes on";
    EXPECT_TRUE(parts[2]->elementIds->empty());
    EXPECT_EQ(*parts[4]->elementIds, (std::vector<unsigned>{4}));
    EXPECT_EQ(model.getElementSet()->find(4)->partId, 5);
    for (int i = 0; i < 5; ++i) {
        // Component i takes palette colour (first + i) % 15 + 1; with first at 14 the second
        // component wraps to colour 1.
        EXPECT_EQ(parts[i]->getColor(), paletteColor((first + i) % 15 + 1)) << i;
    }
    // Five components move the shared index five steps, wrapping at 15, so the next read goes on
    // from there.
    EXPECT_EQ(CWavefrontObjModelCreator::groupColourIndex, (first + 5) % 15);
}

// A face line longer than any read block is read whole, and a code page 932 name is not
// lowered byte by byte ("\x82\x51", a full-width 2, has the letter Q as its second byte).
TEST(CWavefrontObjModelCreator, LongLinesReadWholeAndNamesLowerOnlyLettersAToZ) {
    std::string face = "f";
    // 70000 references cycling 1 to 4 make a line of 140001 characters, and its fan has 70000 - 2
    // = 69998 triangles.
    for (int i = 0; i < 70000; ++i) {
        face += ' ';
        face += std::to_string(i % 4 + 1);
    }
    Read read = readObj(square + "g \x95\x94\x95\x69\x82\x51\n" + face + "\n");
    ASSERT_NE(read.model, nullptr);
    EXPECT_EQ(read.messages, "");
    EXPECT_EQ(componentNames(*read.model), (std::vector<std::wstring>{L"部品２"}));
    EXPECT_EQ(read.model->getElementSet()->entryCount(), 69998u) << "the whole fan";
}

// A vertex beyond the float range is refused like any vertex that cannot be made, and keeps
// its number, so the faces after it still find their own vertices.
TEST(CWavefrontObjModelCreator, NonFiniteVerticesAreRefusedAndKeepTheirNumber) {
    // Vertex 2 is refused, but vertices 3 and 4 keep their numbers, so f 1 3 4 still finds the
    // coordinates it names.
    Read read = readObj("v 0 0 0\nv 1e39 0 0\nv 1 0 0\nv 0 1 0\nf 1 3 4\nf 1 2 3\n");
    ASSERT_NE(read.model, nullptr);
    EXPECT_EQ(read.messages, "Cannot create a node.\n");
    EXPECT_EQ(read.model->getNodeSet()->find(2), nullptr);
    EXPECT_EQ(read.model->getNodeSet()->find(4)->y, 1.0);
    EXPECT_EQ(nodesOf(*read.model, 1), (std::vector<unsigned>{1, 3, 4}));
}

TEST(CWavefrontObjFileWriter, WritesVerticesNormalsAndGroupsByteForByte) {
    CModel model(L"m");
    CNodeSet* nodes = model.getNodeSet();
    // Node ids 5, 6 and 8 leave a gap at 7, filled with a zero placeholder vertex so that face
    // indices stay id minus 4.
    nodes->add(5, CNode(5, 0.0, 0.0, 0.0));
    nodes->add(6, CNode(6, 1.0, 0.0, 0.0));
    nodes->add(8, CNode(8, 0.0, 2.5, 0.0));
    CElementSet* elements = model.getElementSet();
    elements->addTria(2, CTria(2, 5, 6, 8));
    elements->addRod(3, CRod(3, 5, 6));
    // The triangle's edges (1, 0, 0) and (0, 2.5, 0) give normal 0 0 1; the quad runs the other
    // way round, gets 0 0 -1, and is written as one four-corner face.
    elements->addQuad(4, CQuad(4, 5, 8, 6, 5));
    // The rod and the missing element 7 write nothing; the empty component still writes its g
    // line.
    addComponent(model, 1, L"Skin", {2, 3, 4, 7});
    addComponent(model, 2, L"empty", {});
    OutputPath out(L"out.obj");
    CWavefrontObjFileWriter writer;
    EXPECT_EQ(writer.getFormatName(), L"WavefrontOBJ");
    ASSERT_TRUE(writer.write(&model, out.path()));
    const std::string expected = "v 0.000000e+00 0.000000e+00 0.000000e+00\n"
                                 "v 1.000000e+00 0.000000e+00 0.000000e+00\n"
                                 "v 0.000000e+00 0.000000e+00 0.000000e+00\n"
                                 "v 0.000000e+00 2.500000e+00 0.000000e+00\n"
                                 "vn 0.000000 0.000000 1.000000\n"
                                 "vn 0.000000 0.000000 -1.000000\n"
                                 "g Skin\n"
                                 "f 1//1 2//1 4//1\n"
                                 "f 1//2 4//2 2//2 1//2\n"
                                 "g empty\n";
    EXPECT_EQ(withoutCr(out.text()), expected);
    EXPECT_EQ(writer.getNodeCount(), 3u) << "the placeholder is not counted";
    EXPECT_EQ(writer.getElementCount(), 2u);
}

// A placeholder line for every id between the lowest and the highest made 100 million lines
// of ids 1, 2 and 99999999. Small gaps keep the numbering by id, large ones are closed up.
TEST(CWavefrontObjFileWriter, VerticesAreNumberedDenselyAcrossLargeGapsOnly) {
    // Gaps of up to largestFilledGap missing ids get placeholder vertices so indices follow ids;
    // one more and the numbering closes up. Numbering starts at the lowest node id, a corner with
    // no node gets a vertex after the nodes, and a node 0 takes index 1, pushing ids 1 and 2 to 2
    // and 3.
    const unsigned filled = CWavefrontObjFileWriter::largestFilledGap;
    const struct {
        const char* why;
        std::vector<unsigned> nodes;
        std::vector<unsigned> corners;
        std::vector<unsigned> indices;
        unsigned vertexLines;
    } cases[] = {
        {"ids far apart", {1, 2, 99'999'999}, {1, 2, 99'999'999}, {1, 2, 3}, 3},
        {"a gap as large as is filled",
         {1, 2 + filled},
         {1, 2 + filled, 1},
         {1, 2 + filled, 1},
         2 + filled},
        {"one more is closed up", {1, 3 + filled}, {1, 3 + filled, 1}, {1, 2, 1}, 2},
        {"close ids from a high first one",
         {70'000'001, 70'000'003, 70'000'004},
         {70'000'001, 70'000'003, 70'000'004},
         {1, 3, 4},
         4},
        {"a corner no node gives, far past the nodes, has a vertex of its own",
         {1, 2},
         {1, 2, 5000},
         {1, 2, 3},
         3},
        {"and so has one past a node 0", {0, 1, 2}, {1, 2, 5000}, {2, 3, 4}, 4},
    };
    for (const auto& c : cases) {
        CModel model(L"m");
        for (unsigned id : c.nodes) {
            model.getNodeSet()->add(id, CNode(id, id % 7, 1.0, 0.0));
        }
        model.getElementSet()->addTria(1, CTria(1, c.corners[0], c.corners[1], c.corners[2]));
        addComponent(model, 1, L"part", {1});
        OutputPath out(L"sparse.obj");
        CWavefrontObjFileWriter writer;
        ASSERT_TRUE(writer.write(&model, out.path())) << c.why;
        const std::string text = withoutCr(out.text());
        std::size_t vertexLines = 0;
        // Vertex lines are counted by "v " at the start and after each newline; "vn" lines do not
        // match.
        for (std::size_t at = text.find("v "); at != std::string::npos;
             at = text.find("\nv ", at + 1)) {
            ++vertexLines;
        }
        EXPECT_EQ(vertexLines, c.vertexLines) << c.why;
        std::string face = "f";
        for (unsigned index : c.indices) {
            face += ' ';
            face += std::to_string(index);
            face += "//1";
        }
        EXPECT_NE(text.find("\n" + face + "\n"), std::string::npos) << c.why << "\n" << text;
        // Placeholder vertices are not counted as nodes.
        EXPECT_EQ(writer.getNodeCount(), c.nodes.size()) << c.why;

        Read back = readObj(out.text());
        ASSERT_NE(back.model, nullptr) << c.why;
        EXPECT_EQ(back.messages, "") << c.why;
        // Reading back, every vertex line, placeholders included, becomes a node.
        EXPECT_EQ(back.model->getNodeSet()->entryCount(), c.vertexLines) << c.why;
    }
}

// Element ids spread over eight digits: each face finds its own normal, and the normal
// index holds a page per element id in use.
TEST(CWavefrontObjFileWriter, SpreadElementIdsKeepTheirNormals) {
    CModel model(L"m");
    CNodeSet* nodes = model.getNodeSet();
    nodes->add(1, CNode(1, 0.0, 0.0, 0.0));
    nodes->add(2, CNode(2, 1.0, 0.0, 0.0));
    nodes->add(3, CNode(3, 0.0, 1.0, 0.0));
    CElementSet* elements = model.getElementSet();
    // The element with the higher id is added and listed first, yet its normal 0 0 -1 is number 2:
    // normals are numbered by element id, while faces follow the component's order.
    elements->addTria(77'777'777, CTria(77'777'777, 1, 3, 2));
    elements->addTria(10'000'001, CTria(10'000'001, 1, 2, 3));
    addComponent(model, 1, L"far", {77'777'777, 10'000'001});
    OutputPath out(L"far.obj");
    CWavefrontObjFileWriter writer;
    ASSERT_TRUE(writer.write(&model, out.path()));
    EXPECT_NE(withoutCr(out.text())
                  .find("vn 0.000000 0.000000 1.000000\n"
                        "vn 0.000000 0.000000 -1.000000\n"
                        "g far\n"
                        "f 1//2 3//2 2//2\n"
                        "f 1//1 2//1 3//1\n"),
              std::string::npos)
        << out.text();
    EXPECT_EQ(writer.normalIndex.pageCount(), 2u);
}

TEST(CWavefrontObjFileWriter, ReadsBackWithCoordinatesComponentsAndSplitQuadrilaterals) {
    CModel model(L"m");
    CNodeSet* nodes = model.getNodeSet();
    nodes->add(1, CNode(1, 0.1234567, -2.0, 3.5e-3));
    nodes->add(2, CNode(2, 1.0, 0.0, 0.0));
    nodes->add(3, CNode(3, 1.0, 1.0, 0.0));
    nodes->add(4, CNode(4, 0.0, 1.0, 0.0));
    // The quad comes back split into 1 2 3 and 3 4 1, which pushes triangle 2 to element 3.
    model.getElementSet()->addQuad(1, CQuad(1, 1, 2, 3, 4));
    model.getElementSet()->addTria(2, CTria(2, 2, 3, 4));
    addComponent(model, 1, L"Plate", {1});
    addComponent(model, 2, L"rib", {2});
    OutputPath out(L"trip.obj");
    CWavefrontObjFileWriter writer;
    ASSERT_TRUE(writer.write(&model, out.path()));

    Read back = readObj(out.text());
    ASSERT_NE(back.model, nullptr);
    EXPECT_EQ(back.messages, "");
    EXPECT_EQ(back.model->getNodeSet()->end(), 5u);
    const CNode* node = back.model->getNodeSet()->find(1);
    EXPECT_EQ(node->x, static_cast<double>(0.1234567f)) << "seven significant digits";
    EXPECT_EQ(node->y, -2.0);
    EXPECT_EQ(node->z, static_cast<double>(3.5e-3f));
    // Component names come back lowered, Plate as plate.
    EXPECT_EQ(componentNames(*back.model), (std::vector<std::wstring>{L"plate", L"rib"}));
    EXPECT_EQ(nodesOf(*back.model, 1), (std::vector<unsigned>{1, 2, 3}));
    EXPECT_EQ(nodesOf(*back.model, 2), (std::vector<unsigned>{3, 4, 1}));
    EXPECT_EQ(nodesOf(*back.model, 3), (std::vector<unsigned>{2, 3, 4}));

    OutputPath none(L"none.obj");
    CWavefrontObjFileWriter nothing;
    EXPECT_FALSE(nothing.write(nullptr, none.path()));
    EXPECT_FALSE(none.exists());
}
