/*
 * Reads each case's text twice with the same reader, once as it is and once behind a UTF-8
 * byte-order mark, and requires the two reads to match. The cases cover the Nastran, OBJ, STL and
 * DXF readers, each through readWith from the mesh test support. Some cases use fixtures and
 * others use short texts whose first line is already data. The two reads are compared by their
 * messages, their node and element counts and their component names.
 */
#include "formats/mesh/CDXFModelCreator.h"
#include "formats/mesh/CNastranModelCreator.h"
#include "formats/mesh/CSTLascModelCreator.h"
#include "formats/mesh/CWavefrontObjModelCreator.h"
#include "model/tree/CBranchGroup.h"
#include "support/MeshTestSupport.h"

#include <functional>
#include <gtest/gtest.h>

using namespace mesh_test;

// An editor that saves with a UTF-8 byte-order mark must not change what a file reads as: left
// in front of the first line, the mark made "GRID" an unknown label and "v" no vertex.
TEST(ByteOrderMark, ChangesNoReadOfAnyMeshFormat) {
    // Each case pairs a label for failure output with the text and with a lambda that picks the
    // reader class and the file name it reads under.
    const struct {
        const char* format;
        std::string text;
        std::function<Read(const std::string&)> read;
    } cases[] = {
        {"Nastran", fixture("hypermesh.nas", "nastran"),
         [](const std::string& t) { return readWith<CNastranModelCreator>(t, L"deck.nas"); }},
        {"Nastran, GRID first",
         "GRID           1        0.0     0.0     0.0\n"
         "GRID           2        1.0     0.0     0.0\n"
         "CROD           1       1       1       2\nENDDATA\n",
         [](const std::string& t) { return readWith<CNastranModelCreator>(t, L"deck.nas"); }},
        {"OBJ", fixture("meshio.obj"),
         [](const std::string& t) { return readWith<CWavefrontObjModelCreator>(t, L"m.obj"); }},
        {"OBJ, v first", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n",
         [](const std::string& t) { return readWith<CWavefrontObjModelCreator>(t, L"m.obj"); }},
        {"STL", fixture("gmsh.stl"),
         [](const std::string& t) { return readWith<CSTLascModelCreator>(t, L"s.stl"); }},
        {"DXF", fixture("ezdxf.dxf"),
         [](const std::string& t) { return readWith<CDXFModelCreator>(t, L"d.dxf"); }},
    };
    for (const auto& c : cases) {
        const Read plain = c.read(c.text);
        const Read marked = c.read("\xEF\xBB\xBF" + c.text);
        ASSERT_NE(plain.model, nullptr) << c.format;
        ASSERT_NE(marked.model, nullptr) << c.format;
        EXPECT_EQ(marked.messages, plain.messages) << c.format;
        EXPECT_EQ(marked.model->getNodeSet()->entryCount(), plain.model->getNodeSet()->entryCount())
            << c.format;
        // Without this check, a marked read that lost every node would still pass by equalling a
        // plain read that did the same.
        EXPECT_GT(marked.model->getNodeSet()->entryCount(), 0u) << c.format;
        EXPECT_EQ(marked.model->getElementSet()->entryCount(),
                  plain.model->getElementSet()->entryCount())
            << c.format;
        EXPECT_EQ(componentNames(*marked.model), componentNames(*plain.model)) << c.format;
    }
}
