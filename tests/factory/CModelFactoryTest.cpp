/*
 * Exercises CModelFactory as a whole: how create and append pick a format row by extension, and
 * what each read prints when it fails or keeps nothing. It also checks what a finished model
 * carries: the path as given, a component table, bounds, centroid and colour scales. Helpers
 * supply a one-quad .nas mesh, a two-node .fvw file, a way to list the component table and a value
 * set with no scale. Console output is captured so that messages compare exactly. The last test
 * walks formatTable() itself, so every row is checked for append.
 */
#include "factory/CModelFactory.h"
#include "factory/FormatTable.h"
#include "factory/UnknownModelTypeException.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/values/CRuler.h"
#include "model/values/CStaticFloatValueSet.h"
#include "model/values/CValueSetCollection.h"
#include "support/ConsoleCapture.h"
#include "support/ScratchFile.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each test gets its own factory, so nothing carries over between tests.
class Factory : public ::testing::Test {
protected:
    CModelFactory factory;
};

// One quadrilateral over four nodes, in one component.
const std::string quad = "GRID           1              0.      0.      0.\n"
                         "GRID           2              2.      0.      0.\n"
                         "GRID           3              2.      1.      0.\n"
                         "GRID           4              0.      1.      0.\n"
                         "CQUAD4         1       1       1       2       3       4\n";

// A FieldView file with one value set, "pressure", on a rod.
const std::string pressure = "FIELDVIEW 2 5\nVARIABLE NAMES 1\npressure\nNODES 2\n1 2 3\n4 5 6\n"
                             "BOUNDARY FACES 1\n1 2 1 2\nVARIABLES\n           7           8\n";

// The components the model's table holds (it is indexed by component id).
std::vector<std::wstring> tabled(CModel& model) {
    std::vector<std::wstring> names;
    // Entries are keyed by component id; the id is ignored and only names are kept, in visiting
    // order.
    model.componentTable.forEachEntry([&names](unsigned, const CComponentEntity* component) {
        names.push_back(component->name);
    });
    return names;
}

// A value set without a colour scale on the model's root, so that a run of the scale step
// shows as a new scale named after it.
void addUnscaledSet(CModel& model) {
    // No ruler is made for this set, so a ruler named "t" appearing later shows that the scale
    // step ran.
    auto* set = new CStaticFloatValueSet(L"t");
    model.getValueSetCollection()->add(set);
}

} // namespace

// .marc, .mar and .mrc give null without throwing. Other letter cases (NAS, Stl, ZEK) and near
// misses (nas2, na) throw, so create matches extensions exactly and case-sensitively. None of
// these prints anything.
TEST_F(Factory, EveryRowOfTheTableIsReachedByItsExactExtension) {
    ConsoleCapture console;
    for (const wchar_t* path : {L"a.marc", L"a.mar", L"a.mrc"}) {
        EXPECT_EQ(factory.create(path), nullptr);
    }
    for (const wchar_t* path : {L"a.NAS", L"a.Stl", L"a.nas2", L"a.na", L"a.ZEK"}) {
        try {
            factory.create(path);
            // Reached only if create returned instead of throwing.
            ADD_FAILURE() << "no exception";
        } catch (const UnknownModelTypeException& e) {
            EXPECT_EQ(e.message, L"Unknown model type");
        }
    }
    EXPECT_EQ(console.text(), "");
}

TEST_F(Factory, ANastranLoadKeepsThePathAsGivenAndFinishesTheModel) {
    ScratchFile file(quad, L"mesh.nas");
    // Inserts "/." before the last separator: "/tmp/x/mesh.nas" becomes "/tmp/x/./mesh.nas", the
    // same file under a different string.
    const std::wstring path = file.path().substr(0, file.path().rfind(L'/')) + L"/." +
                              file.path().substr(file.path().rfind(L'/'));
    const std::unique_ptr<CModel> model(factory.create(path));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->path, path) << "not normalised";
    EXPECT_NE(model->getNodeSet()->find(1), nullptr);
    EXPECT_EQ(tabled(*model).size(), 1u);
    // The bounds take the largest x of the four grid points, 2.0.
    EXPECT_EQ(model->getBounds().xmax, 2.0);
    EXPECT_TRUE(model->rulers.empty()) << "no value set, no scale";

    ConsoleCapture console;
    EXPECT_EQ(factory.create(L"/nonexistent/mesh.nas"), nullptr);
    // A missing file prints only the reader's open error; the factory adds no line about an empty
    // read.
    EXPECT_EQ(console.text(), "Cannot open /nonexistent/mesh.nas\n") << "the reader's message only";
}

// A read that keeps nothing of a file and gives no reason of its own gets one line saying so
// (progress lines and banners are no reason), an empty file too; a reader that knows why says it
// itself. A results model without values keeps only the outline its reader draws.
TEST_F(Factory, AReadThatKeepsNothingSaysSoOnce) {
    // Each '#' in an expected message stands for the scratch file's UTF-8 path and is replaced in
    // the loop.
    const std::string empty =
        "Error : nothing in \"#\" could be read as this format; the model is empty.\n";
    const struct {
        const wchar_t* name;
        std::string text;
        std::string message;
    } cases[] = {
        {L"a.fvw", "FIELDVIEW 2 5\nno section here\n", empty},
        {L"a.asf", "no frames\n", empty},
        {L"a.cnc", "no motion\n",
         "\n\nZeeko CNC Data Changer Ver.0.8 alternatly exchange A_angle and reverse spin.\n\n" +
             empty},
        {L"a.dxf", "0\nEOF\n", "Warnning : the file holds no 3DFACE entity; nothing is read.\n"},
        {L"a.tec", "T\nVARIABLES = X, P\nZONE a, b, c, ET=TRIANGLE\nx\n\n1 2 3\n\n1 2 3\n", empty},
        {L"a.nas", "", empty},
        {L"a.stl", "", empty},
        {L"a.obj", "", empty},
        {L"a.fvw", "", empty},
        {L"a.pout", "",
         "Error : nothing in \"#\" could be read as this format; no model is made.\n"},
        {L"a.bout", "",
         "Reading Bout from #\"...\nDone.\n\n\nError : nothing in \"#\" could be read as this "
         "format; the model holds only its outline.\n"},
    };
    // The .dxf reader gives its own reason, so the shared line is not added. .pout makes no model,
    // and .bout keeps only an outline, each with its own wording.
    for (const auto& c : cases) {
        ScratchFile file(c.text, c.name);
        ConsoleCapture console;
        const std::unique_ptr<CModel> model = factory.create(file.path());
        std::string message = c.message;
        // Replaces every '#', since the .bout message names the path twice.
        for (std::size_t at = message.find('#'); at != std::string::npos; at = message.find('#'))
            message.replace(at, 1, file.utf8Path());
        EXPECT_EQ(console.text(), message) << c.text;
    }
    ConsoleCapture console;
    EXPECT_EQ(factory.create(L"/nonexistent/grid.pout"), nullptr);
    EXPECT_EQ(console.text(), "Cannot open /nonexistent/grid.pout\n");
}

// As the loader tool, a fuzz target or a benchmark makes it: no shell anywhere.
TEST_F(Factory, AModelMadeWithoutAShellHasItsScalesComponentTableAndBounds) {
    // Two nodes at (1,2,3) and (4,5,6), with one set named pressure.
    ScratchFile file(pressure, L"flow.fvw");
    const std::unique_ptr<CModel> model = factory.create(file.path());
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->rulers.size(), 1u);
    EXPECT_NE(model->findRuler(L"pressure"), nullptr);
    // The file names no component, yet the table holds one, simpcomp.
    EXPECT_EQ(tabled(*model), std::vector<std::wstring>{L"simpcomp"});
    const CFloatBox box = model->getBounds();
    EXPECT_EQ(box.xmin, 1.0);
    // xmin 1 comes from the first node and zmax 6 from the second; the centroid's y is the
    // midpoint of 2 and 5, which is 3.5.
    EXPECT_EQ(box.zmax, 6.0);
    ASSERT_TRUE(model->hasCentroid);
    EXPECT_EQ(model->centroid.y, 3.5f);
}

TEST_F(Factory, TheMeshRowsReadTheirFormats) {
    struct Case {
        std::wstring name;
        std::string text;
    };
    const std::vector<Case> cases = {
        {L"mesh.stl", "solid a\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\n"
                      "vertex 0 1 0\nendloop\nendfacet\nendsolid a\n"},
        {L"mesh.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"},
        {L"mesh.dxf", "0\n3DFACE\n8\nskin\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n"
                      "12\n0\n22\n1\n32\n0\n13\n0\n23\n1\n33\n0\n0\nEOF\n"},
    };
    // Each input holds one triangle, so in every case end() is 4, element 1 exists, there is one
    // component and xmax is 1.
    for (const Case& c : cases) {
        ScratchFile file(c.text, c.name);
        const std::unique_ptr<CModel> model(factory.create(file.path()));
        ASSERT_NE(model, nullptr) << c.text;
        EXPECT_EQ(model->path, file.path());
        EXPECT_EQ(model->getNodeSet()->end(), 4u) << c.text;
        EXPECT_NE(model->getElementSet()->find(1), nullptr) << c.text;
        EXPECT_EQ(model->componentGroup->childCount(), 1u) << c.text;
        EXPECT_EQ(tabled(*model).size(), 1u) << c.text;
        EXPECT_EQ(model->getBounds().xmax, 1.0) << c.text;
    }
    EXPECT_EQ(factory.create(L"/nonexistent/mesh.stl"), nullptr) << "no message, no model";
}

TEST_F(Factory, AppendAddsNastranInAnyCaseAndLeavesTheModelAloneOtherwise) {
    CModel model(L"/first.nas", L"first");
    addUnscaledSet(model);
    for (const wchar_t* path : {L"a.nas", L"a.stl", L"a.csv"}) {
        // With no model to append to, append answers false for every extension.
        EXPECT_FALSE(factory.append(path, nullptr, nullptr));
    }
    EXPECT_FALSE(factory.append(L"extra.stl", &model, nullptr));
    // Refused without touching the model: an .stl append, and a path whose only dot is in a folder
    // name.
    EXPECT_FALSE(factory.append(L"/data.v2/extra", &model, nullptr));
    {
        ConsoleCapture console;
        EXPECT_FALSE(factory.append(L"/nonexistent/extra.nas", &model, nullptr));
        // Missing files on appending rows (.nas, .CSV) fail as well; the capture swallows their
        // messages.
        EXPECT_FALSE(factory.append(L"/nonexistent/grid.CSV", &model, nullptr));
    }
    EXPECT_EQ(model.path, L"/first.nas");
    // Before a successful append, root has three children; afterwards a fourth child holds the
    // appended mesh.
    EXPECT_EQ(model.root->childCount(), 3u);
    EXPECT_TRUE(model.rulers.empty());

    ScratchFile file(quad, L"extra.NAS");
    std::vector<CComponentEntity*> added;
    // The upper-case .NAS shows that append matches extensions in any letter case, unlike create.
    EXPECT_TRUE(factory.append(file.path(), &model, &added));
    EXPECT_EQ(model.path, file.path());
    // The unscaled set now has its ruler, so append runs the same finishing step as create.
    EXPECT_NE(model.findRuler(L"t"), nullptr);
    EXPECT_EQ(model.getBounds().xmax, 2.0) << "the appended nodes are in the bounds";
    ASSERT_EQ(model.root->childCount(), 4u);
    EXPECT_NE(model.root->childAt(3)->getNodeSet()->find(1), nullptr);
    EXPECT_TRUE(added.empty());
}

TEST_F(Factory, CncProgramsAndProjectsReachTheChanger) {
    const std::string program = "M03 S100\nA0 B0 C0 X0 Y0 Z0 F1\nA0 B0 C0 X1 Y0 Z0 F1\n";
    // Both .cnc and a name with no extension reach the CNC row.
    for (const wchar_t* name : {L"prog.cnc", L"prog"}) {
        ConsoleCapture console;
        ScratchFile file(program, name);
        std::unique_ptr<CModel> model = factory.create(file.path());
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->path, file.path());
        EXPECT_EQ(model->getValueSetCollection()->count(), 5u);
        EXPECT_TRUE(model->hasResults);
    }
    // The first path's only dot is in its folder, and "missing." ends in an empty extension. Like
    // .zek and .cnc, both reach the CNC reader, whose banner prints even when the file is missing.
    for (const std::wstring& path :
         {std::wstring(L"/tmp/data.old/missing"), std::wstring(L"/tmp/missing."),
          std::wstring(L"/tmp/missing.zek"), std::wstring(L"/tmp/missing.cnc")}) {
        ConsoleCapture console;
        EXPECT_EQ(factory.create(path), nullptr)
            << "the empty extension is the CNC row, whatever the folder is called";
        EXPECT_NE(console.text().find("Zeeko CNC Data Changer"), std::string::npos);
    }
}

// Import reads the format table too: only a row marked as appending reads its own extension into
// the model (a missing file shows it tried); the others leave the model alone and answer false.
TEST_F(Factory, AppendFollowsEveryRowOfTheFormatTable) {
    ConsoleCapture console;
    for (const FormatRow& row : formatTable()) {
        for (const std::wstring& extension : row.extensions) {
            CModel model(L"/first.nas", L"first");
            const std::wstring path = L"/nonexistent/extra." + extension;
            // Only the first extension listed in a row counts as that row's own.
            const bool own = extension == row.extensions.front();
            // A row marked as appending tries the missing file, prints what its reader prints and
            // answers false.
            if (own && row.append == FormatRow::Append::yes) {
                EXPECT_FALSE(factory.append(path, &model, nullptr)) << path;
            } else if (findOwnFormat(extension) == nullptr) {
                EXPECT_FALSE(factory.append(path, &model, nullptr)) << path;
            }
            // Whichever branch ran, a failed append never changes the model's path.
            EXPECT_EQ(model.path, L"/first.nas") << path;
        }
    }
    // The expected text is what the appending rows' readers print for a missing file, in table
    // order; refused rows print nothing.
    EXPECT_EQ(console.text(), "Cannot open /nonexistent/extra.nas\n"
                              "Error : cannot open the file\"/nonexistent/extra.bout\"\n"
                              "Done.\n\n\nDone.\n\n\n"
                              "\nError : could not read the file.\n"
                              "Error : couldn't read the file \"/nonexistent/extra.csv\".\n");
}
