/*
 * Drives the DXF reader over whole drawings assembled as text, each read through readDxf, and
 * checks the model it gives: one component per layer, one element per 3DFACE, consecutive node ids
 * for each face's corners, and the messages it prints. The face helper puts a 3DFACE entity line
 * in front of its groups, and triangle supplies the four corners of a flat triangle. Cases are
 * built by joining faces and an EOF. Later tests cover files with no face, refused coordinates,
 * files cut short and faces given only three corners.
 */
#include "formats/mesh/CDXFModelCreator.h"
#include "model/tree/CBranchGroup.h"
#include "support/ConsoleCapture.h"
#include "support/MeshTestSupport.h"

#include <gtest/gtest.h>
#include <memory>

using namespace mesh_test;

namespace {

Read readDxf(const std::string& text) {
    return readWith<CDXFModelCreator>(text, L"drawing.dxf");
}

// A 3DFACE entity from its group lines ("code\nvalue\n" pairs), ended by the next entity.
std::string face(const std::string& groups) {
    // Nothing closes the entity here: the next face's 0 line or the trailing EOF ends it.
    return "  0\n3DFACE\n" + groups;
}

// Corners 1 to 3 are (0,0,0), (1,0,0) and (0,1,0), with corner k's x, y and z in groups 1k, 2k and
// 3k; corner 4 equals corner 3, so each face built from this reads as a triangle of three nodes.
const std::string triangle = " 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n0\n 31\n0\n"
                             " 12\n0\n 22\n1\n 32\n0\n 13\n0\n 23\n1\n 33\n0\n";

} // namespace

TEST(CDXFModelCreator, ReadsAnEzdxfDrawingWithOneComponentPerLayer) {
    Read read = readDxf(fixture("ezdxf.dxf"));
    ASSERT_NE(read.model, nullptr);
    EXPECT_EQ(read.messages, "");
    const CModel& model = *read.model;
    EXPECT_TRUE(model.name.ends_with(L"-drawing")) << "the file title";
    EXPECT_EQ(componentNames(model), (std::vector<std::wstring>{L"Skin", L"Rib"}));
    // Code 4 for the first face: its four corners are distinct, so it is a quadrilateral of nodes
    // 1 to 4, while the next face takes only three nodes.
    EXPECT_EQ(model.getElementSet()->find(1)->code(), 4u);
    EXPECT_EQ(nodesOf(model, 1), (std::vector<unsigned>{1, 2, 3, 4}));
    EXPECT_EQ(nodesOf(model, 2), (std::vector<unsigned>{5, 6, 7})) << "corner 4 repeats 3";
    EXPECT_EQ(nodesOf(model, 3), (std::vector<unsigned>{8, 9, 10}));
    // end is one past the last id: ten nodes, from three faces of four, three and three corners.
    EXPECT_EQ(model.getNodeSet()->end(), 11u);
    EXPECT_EQ(model.getNodeSet()->find(6)->z, 0.5);
    EXPECT_EQ(model.getNodeSet()->find(10)->y, 2.0);
    // Elements 1 and 3 sit on the first component and element 2 on the second, which is also its
    // part id.
    EXPECT_EQ(*components(model)[0]->elementIds, (std::vector<unsigned>{1, 3}));
    EXPECT_EQ(model.getElementSet()->find(2)->partId, 2);
}

TEST(CDXFModelCreator, LayersAndGroupOrdersAsTheyCome) {
    struct Case {
        const char* why;
        std::string text;
        std::vector<std::wstring> layers;
        std::vector<std::vector<unsigned>> faces;
    };
    // Each case lists the expected component names in order and, for each element id from 1, the
    // node ids of that face. The third case starts with the keyword line alone, padded and in
    // mixed case. The last case places a face inside a block definition and a 3DFACE line in the
    // OBJECTS section, and the reader must take neither of them.
    const std::vector<Case> cases = {
        {"the layer name is trimmed of blanks and line ends",
         face("  8\n  Skin \r\n" + triangle) + face("8\nSkin\n" + triangle) + "  0\nEOF\n",
         {L"Skin"},
         {{1, 2, 3}, {4, 5, 6}}},
        {"a face without a layer is on layer 0",
         face(triangle) + face("8\n0\n" + triangle) + "0\nEOF\n",
         {L"0"},
         {{1, 2, 3}, {4, 5, 6}}},
        {"layers differing in case are two components, the keyword in any case",
         "  3dFace  \n8\nA\n" + triangle + face("8\na\n" + triangle) + "0\nEOF\n",
         {L"A", L"a"},
         {{1, 2, 3}, {4, 5, 6}}},
        {"z groups first and corner 4 before 3 keep ids consecutive",
         face("8\nL\n 33\n0\n 30\n0\n 31\n0\n 32\n0\n 10\n0\n 11\n1\n 12\n0\n 13\n0\n"
              " 21\n0\n 22\n1\n 23\n1\n 62\n7\n") +
             face("8\nL\n" + triangle) + "0\nEOF\n",
         {L"L"},
         {{2, 3, 1}, {4, 5, 6}}},
        {"a quadrilateral brings four nodes of its own",
         face("8\nQ\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n0\n 31\n0\n 12\n1\n 22\n1\n 32\n0\n"
              " 13\n0\n 23\n1\n 33\n0\n") +
             face("8\nQ\n" + triangle) + "0\nEOF\n",
         {L"Q"},
         {{1, 2, 3, 4}, {5, 6, 7}}},
        {"faces in the ENTITIES section only, not in block definitions",
         "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n" + face("8\nL\n" + triangle) +
             "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + face("8\nE\n" + triangle) +
             "0\nENDSEC\n0\nSECTION\n2\nOBJECTS\n0\nX\n3DFACE\n0\nENDSEC\n0\nEOF\n",
         {L"E"},
         {{1, 2, 3}}},
    };
    for (const Case& c : cases) {
        Read read = readDxf(c.text);
        ASSERT_NE(read.model, nullptr) << c.why;
        EXPECT_EQ(read.messages, "") << c.why;
        EXPECT_EQ(componentNames(*read.model), c.layers) << c.why;
        for (unsigned id = 1; id <= c.faces.size(); ++id) {
            EXPECT_EQ(nodesOf(*read.model, id), c.faces[id - 1]) << c.why << " " << id;
        }
        // An empty model leaves end at 0 rather than 1, so the expected value is chosen per case.
        EXPECT_EQ(read.model->getElementSet()->end(), c.faces.empty() ? 0 : c.faces.size() + 1)
            << c.why;
    }
}

// A drawing without a face to draw gives an empty model with a message that says why.
TEST(CDXFModelCreator, AFileWithoutAFaceToDrawSaysSo) {
    const struct {
        const char* why;
        std::string text;
        const char* message;
    } cases[] = {
        {"no face at all", "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nA\n0\nENDSEC\n0\nEOF\n",
         "Warnning : the file holds no 3DFACE entity; nothing is read.\n"},
        {"faces in block definitions only",
         "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n" + face("8\nL\n" + triangle) + face(triangle) +
             "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n0\nENDSEC\n0\nEOF\n",
         "Warnning : the file holds no 3DFACE entity in its ENTITIES section; the 2 in its block "
         "definitions are not drawn.\n"},
        {"a SECTION line that ends the file", "0\nSECTION\n2\n",
         "Warnning : the file holds no 3DFACE entity; nothing is read.\n"},
    };
    // Every case still gives a model, but one with no element and no component; the block case
    // counts in its message the two faces it skipped.
    for (const auto& c : cases) {
        const Read read = readDxf(c.text);
        ASSERT_NE(read.model, nullptr) << c.why;
        EXPECT_EQ(read.messages, c.message) << c.why;
        EXPECT_EQ(read.model->getElementSet()->end(), 0u) << c.why;
        EXPECT_EQ(read.model->componentGroup->childCount(), 0u) << c.why;
    }
}

// Taken, such coordinates would print "inf" in the extents, and text that is no number, read
// as 0, would move the corner to the origin. The faces around the refused one are read.
TEST(CDXFModelCreator, AFaceWithACoordinateThatIsNotAFiniteDecimalIsRefused) {
    // Each text takes the place of the y of the refused face's corner 2; the list mixes words, an
    // exponent too large for a double, trailing letters, an empty value and a hexadecimal form.
    for (const char* bad : {"nan", "inf", "1e999", "-1.#IND", "1.5x", "", "0x1"}) {
        const std::string refused = " 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n" + std::string(bad) +
                                    "\n 31\n0\n 12\n0\n 22\n1\n 32\n0\n 13\n0\n 23\n1\n 33\n0\n";
        const Read read = readDxf(face("8\nA\n" + triangle) + face("8\nA\n" + refused) +
                                  face("8\nA\n" + triangle) + "  0\nEOF\n");
        ASSERT_NE(read.model, nullptr) << bad;
        EXPECT_EQ(read.messages, "Cannot create a node.\n") << bad;
        const CModel& model = *read.model;
        EXPECT_EQ(nodesOf(model, 1), (std::vector<unsigned>{1, 2, 3})) << bad;
        // The refused face uses no ids: the third face becomes element 2 with nodes 4 to 6, and
        // the component lists elements 1 and 2.
        EXPECT_EQ(nodesOf(model, 2), (std::vector<unsigned>{4, 5, 6})) << bad << ": ids go on";
        EXPECT_EQ(model.getElementSet()->entryCount(), 2u) << bad;
        EXPECT_EQ(model.getNodeSet()->entryCount(), 6u) << bad;
        EXPECT_EQ(*components(model)[0]->elementIds, (std::vector<unsigned>{1, 2})) << bad;
    }
}

TEST(CDXFModelCreator, AFileEndingInsideAFaceEndsTheReadWithAWarning) {
    // The second face is cut after a group code, after a whole group, or right after its keyword
    // line.
    for (const std::string& tail :
         {std::string("8\nSkin\n10\n"), std::string("8\nSkin\n10\n1\n"), std::string("")}) {
        Read read = readDxf(face("8\nA\n" + triangle) + face(tail));
        ASSERT_NE(read.model, nullptr) << tail;
        EXPECT_EQ(read.messages,
                  "Warnning : The file ends inside a 3DFACE entity; its face is not read.\n")
            << tail;
        EXPECT_EQ(read.model->getElementSet()->end(), 2u) << "the first face is kept";
        EXPECT_EQ(read.model->getNodeSet()->end(), 4u);
    }
    // A path that cannot be opened gives no model at all, unlike a cut file, and the path is
    // printed.
    ConsoleCapture console;
    CDXFModelCreator creator(L"/nonexistent/drawing.dxf");
    EXPECT_EQ(creator.createModel(), nullptr);
    EXPECT_EQ(console.text(), "Cannot open /nonexistent/drawing.dxf\n");
}

// Without groups 13, 23 and 33 the fourth corner repeats the third: a corner left at the
// origin would make a quadrilateral and stretch the box to x 0.
TEST(CDXFModelCreator, AFaceWithoutItsFourthCornerIsTheTriangleOfItsThree) {
    // Corner 3 is (6,1,2); with no groups 13, 23 and 33, corner 4 copies it, so node 3 holds z 2
    // and the face has three nodes.
    const std::string threeCorners = " 10\n5\n 20\n0\n 30\n0\n 11\n6\n 21\n0\n 31\n0\n"
                                     " 12\n6\n 22\n1\n 32\n2\n";
    Read read = readDxf(face("8\nA\n" + threeCorners) + face("8\nA\n" + triangle) + "0\nEOF\n");
    ASSERT_NE(read.model, nullptr);
    EXPECT_EQ(read.messages, "");
    const CModel& model = *read.model;
    EXPECT_EQ(model.getElementSet()->find(1)->type(), ElementType::tria);
    EXPECT_EQ(nodesOf(model, 1), (std::vector<unsigned>{1, 2, 3}));
    EXPECT_EQ(nodesOf(model, 2), (std::vector<unsigned>{4, 5, 6})) << "no node id is lost";
    EXPECT_EQ(model.getNodeSet()->entryCount(), 6u);
    EXPECT_EQ(model.getNodeSet()->find(3)->z, 2.0);
}
