/*
 * Tests how the model creator loads height maps: a single file chosen by its extension, a map
 * appended to a model that already has heights, and a project section's data entries (file,
 * offset, color). Those entries read a map beside the project file, shift it by the offset and cut
 * it to its side's band. The creator keeps state from load to load, such as the height factor, the
 * seams and pointers into the model it made, and the tests check which of it each load keeps or
 * clears. Section entries reach readDataEntries as a list of lines, with the console captured
 * around the call.
 */
#include "support/ConsoleCapture.h"
#include "support/ScratchFile.h"
#include "surface/ProjectFolder.h"
#include "surface/ZygoText.h"

#include "foundation/CStaticMethod.h"
#include "foundation/CStringList.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "surface/CZygModelCreator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// A 2 by 2 raster from pixel (0, 0): three heights of 1 and one "No Data".
const std::string twoByTwo = zygoMap("0 0 2 2", "0 0 1\n1 0 1\n0 1 1\n1 1 No Data\n");

// The file name must be set before create, which picks the reader from it.
std::unique_ptr<CModel> open(CZygModelCreator& creator, const std::wstring& path) {
    creator.setFileName(path);
    return creator.create();
}

// Each entry keeps its line feed. Text after the last line feed is not taken, so every section
// string here ends in one.
CStringList sectionOf(const std::string& text) {
    CStringList lines;
    std::size_t start = 0;
    for (std::size_t lf = text.find('\n'); lf != std::string::npos; lf = text.find('\n', start)) {
        lines.push_back(text.substr(start, lf - start + 1));
        start = lf + 1;
    }
    return lines;
}

// What the entries of a section, read as a project's <right> map, gave: the component added,
// the model made, the colour (as it was where none is read) and the lines posted.
struct RightEntry {
    CComponentEntity* added = nullptr;
    std::unique_ptr<CModel> model;
    COLORREF colour = 0;
    std::string console;
};

// The section is passed as "<right>", the tag that the error lines quote. The console is captured
// only around the call.
RightEntry readRightEntry(CZygModelCreator& creator, const std::string& text, COLORREF colour = 0) {
    CStringList section = sectionOf(text);
    RightEntry read;
    read.colour = colour;
    std::wstring dataPath;
    ConsoleCapture console;
    read.added = creator.readDataEntries(section, read.model, "<right>", false, nullptr, dataPath,
                                         read.colour, std::make_unique<CComponentEntity>(3));
    read.console = console.text();
    return read;
}

} // namespace

TEST(CZygModelCreator, OpensAMapByItsExtensionInAnyCaseAndNothingElse) {
    // The extension is matched without regard to case: ".zyg", ".xyz" and ".XYZ" all give the same
    // model.
    for (const wchar_t* name : {L"a.zyg", L"b.xyz", L"c.XYZ"}) {
        const ScratchFile file(twoByTwo, name);
        CZygModelCreator creator;
        const std::unique_ptr<CModel> model = open(creator, file.path());
        ASSERT_NE(model, nullptr) << name;
        ASSERT_NE(model->findValueSet(L"z"), nullptr);
        auto* inspect = dynamic_cast<CBranchGroup*>(model->root->findChildByName(L"inspect"));
        ASSERT_NE(inspect, nullptr);
        // The reader hangs a hidden "inspect" group under the root and keeps a pointer to it,
        // along with the model's serial.
        EXPECT_FALSE(inspect->isVisible());
        EXPECT_EQ(creator.inspectGroup, inspect);
        EXPECT_EQ(creator.madeModel, model->serial);
        auto* component = static_cast<CComponentEntity*>(model->componentGroup->childAt(0));
        EXPECT_EQ(component->name, CStaticMethod::getFileTitle(file.path()));
        // A single map's component is named after the file title and coloured white, 0xFFFFFF.
        EXPECT_EQ(component->getColor(), 0xFFFFFFu);
    }
    // Any other extension, or none, gives no model and prints nothing.
    for (const wchar_t* name : {L"d.txt", L"noextension"}) {
        ConsoleCapture console;
        const ScratchFile file(twoByTwo, name);
        CZygModelCreator creator;
        EXPECT_EQ(open(creator, file.path()), nullptr) << name;
        EXPECT_EQ(console.text(), "");
    }
}

TEST(CZygModelCreator, SingleMapTakesTheKeptHeightFactor) {
    const ScratchFile file(twoByTwo, L"a.zyg");
    CZygModelCreator creator;
    // With the creator's own factor a height of 1 becomes z 5000. A factor set on the creator is
    // used by the next load, so the same height then gives 1000.
    EXPECT_DOUBLE_EQ(open(creator, file.path())->getNodeSet()->find(1)->z, 5000.0);
    creator.magnificationZ = 1000.0;
    EXPECT_DOUBLE_EQ(open(creator, file.path())->getNodeSet()->find(1)->z, 1000.0);
}

TEST(CZygModelCreator, ForgetsTheModelItMadeAtEveryLoad) {
    const ScratchFile file(twoByTwo, L"a.zyg");
    CZygModelCreator creator;
    const std::unique_ptr<CModel> model = open(creator, file.path());
    creator.leftMap = static_cast<CComponentEntity*>(model->componentGroup->childAt(0));
    // A failed load still clears what an earlier load left: the serial goes to 0 and the group and
    // map pointers go to null, so none of them points into the model made before.
    EXPECT_EQ(open(creator, L"/nonexistent/velmora/b.zyg"), nullptr);
    EXPECT_EQ(creator.madeModel, 0u);
    EXPECT_EQ(creator.rootGroup, nullptr);
    EXPECT_EQ(creator.inspectGroup, nullptr);
    EXPECT_EQ(creator.leftMap, nullptr);
}

TEST(CZygModelCreator, AppendsAMapAfterTheIdsInUseAndOnlyToAModelWithHeights) {
    const ScratchFile second(zygoMap("0 0 2 2", "0 0 2\n1 0 2\n0 1 2\n1 1 2\n"), L"b.zyg");
    CZygModelCreator factoryCreator;
    // Factor 1 for the base model. The appender keeps its own factor, so its heights of 2 come in
    // as 2 * 5000.
    factoryCreator.magnificationZ = 1.0;
    const std::unique_ptr<CModel> model = open(factoryCreator, second.path());
    CZygModelCreator appender(second.path());
    std::vector<CComponentEntity*> added;
    ASSERT_TRUE(appender.appendTo(second.path(), model.get(), &added));
    EXPECT_TRUE(added.empty());
    // The base map's four nodes have ids 1 to 4 and the appended map's four take 5 to 8, so end,
    // one past the last id, is 9.
    EXPECT_EQ(model->getNodeSet()->end(), 9u);
    EXPECT_DOUBLE_EQ(model->getNodeSet()->find(5)->z, 2.0 * 5000.0);
    auto* component = static_cast<CComponentEntity*>(model->componentGroup->childAt(1));
    // The base map's one quadrilateral is element 1, so the appended map's lands on 2.
    EXPECT_EQ(*component->elementIds, (std::vector<unsigned>{2}));
    CModel mesh(L"mesh");
    // A model with no "z" heights is refused and gets no component.
    EXPECT_FALSE(appender.appendTo(second.path(), &mesh, &added));
    EXPECT_EQ(mesh.componentGroup->childCount(), 0u);
}

TEST(CZygModelCreator, DataEntryReadsItsMapBesideTheProjectCutToItsBand) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velmora-entry-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "maps");
    {
        // Columns 0..5 at 1 mm: x 0..5 shifted by the offset -4 to -4..1.
        const std::string data = "0 0 1\n1 0 1\n2 0 1\n3 0 1\n4 0 1\n5 0 1\n";
        // A pixel size of 0.001 gives a 1 mm raster.
        std::ofstream(folder / "maps" / "left.xyz") << zygoMap("0 0 6 1", data, "0.001");
    }
    CZygModelCreator creator((folder / "project.zyp").wstring());
    creator.centerX = 0.0;
    // A region of size 20 about 0 runs from -10 to 10.
    creator.sizeX = 20.0;
    creator.centerY = 0.0;
    creator.sizeY = 20.0;
    // The backslash path is taken relative to the project's folder, and the text after "//" on the
    // colour line is ignored.
    CStringList section = sectionOf("file = maps\\left.xyz\noffset = -4\ncolor = ff0000 // blue\n");
    std::unique_ptr<CModel> model;
    std::wstring dataPath;
    COLORREF colour = 0;
    ConsoleCapture console;
    CComponentEntity* added =
        creator.readDataEntries(section, model, "<left>", true, nullptr, dataPath, colour,
                                std::make_unique<CComponentEntity>(1));
    ASSERT_NE(model, nullptr);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(dataPath, (folder / "maps" / "left.xyz").wstring());
    EXPECT_EQ(console.text(),
              "Reading \"" + (folder / "maps" / "left.xyz").string() + "\"...\nDone.\n");
    // The seam lies halfway from the region's centre to the offset: 0 + (-4) / 2 = -2.
    EXPECT_EQ(creator.leftSeamX, -2.0);
    EXPECT_EQ(added->name, L"left");
    EXPECT_EQ(added->getColor(), 0xFF0000u);
    EXPECT_EQ(colour, 0xFF0000u);
    // The band runs from the region's edge -10 to the seam -2, both included.
    EXPECT_EQ(model->getNodeSet()->end(), 4u);
    EXPECT_DOUBLE_EQ(model->getNodeSet()->find(3)->x, -2.0);
    std::filesystem::remove_all(folder);
}

// A map that cannot be read ends its entry with a line that names the file and why, in place
// of "Done.".
TEST(CZygModelCreator, DataEntryWhoseMapCannotBeReadSaysWhichAndWhy) {
    ProjectFolder folder;
    folder.write("short.zyg", "a\nb\nc\n0 0 1 1\n");
    folder.write("narrow.zyg", "a\nb\nc\n0 0 1 1\ne\nf\ng\n0 0.5 6.328e-007 0 1 0\n");
    folder.write("flat.zyg", zygoMap("0 0 1 1", "0 0 1\n", "0"));
    // A pixel size that single precision cannot hold: no pixel has a place.
    folder.write("vast.zyg", zygoMap("0 0 2 1", "0 0 1\n1 0 1\n", "1e36"));
    const std::string vast = (folder.path / "vast.zyg").string();
    const struct {
        const char* file;
        std::string before;
        const char* why;
    } cases[] = {
        {"gone.zyg", "", "there is no such file"},
        {"short.zyg", "", "its header ends before line 8"},
        {"narrow.zyg", "", "line 8 of its header holds fewer than seven fields"},
        {"flat.zyg", "Error : could not read a camera resolution.\n",
         "its header gives no camera resolution"},
        {"vast.zyg",
         "Warnning : 2 pixels of \"" + vast + "\" lie at no finite place; they are dropped.\n",
         "none of its pixels lies at a finite place"},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh creator, so nothing read in one case reaches the next.
        CZygModelCreator creator((folder.path / "p.zyp").wstring());
        const RightEntry read =
            readRightEntry(creator, std::string("file = ") + c.file + "\noffset = 0\ncolor = ff\n");
        EXPECT_EQ(read.added, nullptr);
        EXPECT_EQ(read.model, nullptr);
        const std::string path = (folder.path / c.file).string();
        EXPECT_EQ(read.console, "Reading \"" + path + "\"...\n" + c.before +
                                    "Error : cannot read the map \"" + path + "\": " + c.why +
                                    ".\n");
    }
}

// An entry read on its own takes the rule of the project's read: an offset that is no finite
// number is refused in the same line, the map is not read and its seam stays where it was.
TEST(CZygModelCreator, DataEntryWhoseOffsetIsNoFiniteNumberIsRefusedAsAProjectsIs) {
    for (const char* offset : {"nan", "-Inf", "1e999", "1.#INF"}) {
        CZygModelCreator creator(L"/tmp/p.zyp");
        // Set beforehand so that the test can see a refused offset leave the seam alone.
        creator.rightSeamX = 7.0;
        const RightEntry read = readRightEntry(creator, std::string("file = right.zyg\noffset = ") +
                                                            offset + "\ncolor = ff\n");
        // No "Reading" line is expected, because the refusal comes before the map is opened.
        EXPECT_EQ(read.added, nullptr) << offset;
        EXPECT_EQ(read.console, "Error : \"offset\" in <right> is not a finite number.\n")
            << offset;
        EXPECT_EQ(read.model, nullptr);
        EXPECT_EQ(creator.rightSeamX, 7.0) << offset;
    }
}

TEST(CZygModelCreator, DataEntryWithoutItsKeysReadsNothingAndSaysWhich) {
    CZygModelCreator creator(L"/tmp/p.zyp");
    const RightEntry read = readRightEntry(creator, "offset = 3\n", 0x123456);
    EXPECT_EQ(read.added, nullptr);
    // Both missing keys are reported, file first, and no map is read.
    EXPECT_EQ(read.console, "Error : cannot read \"file\" in <right>\n"
                            "Error : cannot read \"color\" in <right>\n");
    EXPECT_EQ(read.model, nullptr);
    EXPECT_EQ(read.colour, 0x123456u);
    // The side's seam follows its offset all the same.
    EXPECT_EQ(creator.rightSeamX, 1.5);
}
