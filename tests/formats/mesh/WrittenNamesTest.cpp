/*
 * Writes a one-triangle model whose only component has a non-ASCII name with the Nastran,
 * Wavefront OBJ and STL writers. The test checks that the expected encoded bytes appear in each
 * file, then reads the file back with the matching creator and compares the component name. Format
 * ties each writer to its reader and records whether that reader lowers names.
 */
#include "formats/mesh/CNastranFileWriter.h"
#include "formats/mesh/CNastranModelCreator.h"
#include "formats/mesh/CSTLFileWriter.h"
#include "formats/mesh/CSTLascModelCreator.h"
#include "formats/mesh/CWavefrontObjFileWriter.h"
#include "formats/mesh/CWavefrontObjModelCreator.h"
#include "model/tree/CBranchGroup.h"
#include "support/MeshTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace mesh_test;

namespace {

// Nodes 1, 2 and 3 with one tria, all put into a single component with the given name, so the
// read-back model has exactly one name to compare.
std::unique_ptr<CModel> triangleNamed(const std::wstring& name) {
    auto model = std::make_unique<CModel>(L"names");
    CNodeSet* nodes = model->getNodeSet();
    nodes->add(1, CNode(1, 0.0, 0.0, 0.0));
    nodes->add(2, CNode(2, 1.0, 0.0, 0.0));
    nodes->add(3, CNode(3, 0.0, 1.0, 0.0));
    model->getElementSet()->addTria(1, CTria(1, 1, 2, 3));
    addComponent(*model, 1, name, {1});
    return model;
}

// The OBJ and STL entries set lowersNames, so the test expects the lowered form from their
// readers.
struct Format {
    const wchar_t* file;
    std::function<std::unique_ptr<CModelFileWriter>()> writer;
    std::function<Read(const std::string&)> reader;
    bool lowersNames;
};

} // namespace

// A name is written in code page 932 where that holds every letter, as the files of the
// program always were, and in UTF-8 otherwise: cut at the first letter the code page lacks,
// it would read back as another component.
TEST(WrittenNames, ReadBackWholeFromEveryWriter) {
    // Each reader is handed the written text under a different file name from the one written to.
    const Format formats[] = {
        {L"names.nas", [] { return std::make_unique<CNastranFileWriter>(); },
         [](const std::string& text) { return readWith<CNastranModelCreator>(text, L"b.nas"); },
         false},
        {L"names.obj", [] { return std::make_unique<CWavefrontObjFileWriter>(); },
         [](const std::string& text) {
             return readWith<CWavefrontObjModelCreator>(text, L"b.obj");
         },
         true},
        {L"names.stl", [] { return std::make_unique<CSTLFileWriter>(); },
         [](const std::string& text) { return readWith<CSTLascModelCreator>(text, L"b.stl"); },
         true},
    };
    const struct {
        std::wstring name;
        std::wstring lowered;
        std::string bytes;
    } names[] = {
        {L"Rohr_\u00e4u\u00dfen", L"rohr_\u00e4u\u00dfen",
         "Rohr_\xc3\xa4u\xc3\x9f"
         "en"},
        {L"\u00dcbung_n\u00e9e", L"\u00dcbung_n\u00e9e",
         "\xc3\x9c"
         "bung_n\xc3\xa9"
         "e"},
        {L"\u90e8\u54c1\uff12", L"\u90e8\u54c1\uff12", "\x95\x94\x95\x69\x82\x51"},
    };
    for (const Format& format : formats) {
        for (const auto& n : names) {
            const auto model = triangleNamed(n.name);
            OutputPath out(format.file);
            // The writer is a temporary made by format.writer(), used for this one write.
            ASSERT_TRUE(format.writer()->write(model.get(), out.path()));
            const std::string text = out.text();
            // Checks the raw file bytes, so it tests the encoding chosen for the name and not only
            // the round trip.
            EXPECT_NE(text.find(n.bytes), std::string::npos) << text;
            // Reads the exact text that was written.
            const Read back = format.reader(text);
            ASSERT_NE(back.model, nullptr);
            EXPECT_EQ(componentNames(*back.model),
                      std::vector<std::wstring>{format.lowersNames ? n.lowered : n.name})
                << text;
        }
    }
}
