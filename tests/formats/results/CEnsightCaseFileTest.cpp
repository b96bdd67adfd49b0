/*
 * Tests CEnsightCaseFile's parsing of case text into entries and time sets, and the loading of
 * transient and single-file cases by CEnsightModelCreator. Geometry and variable files are built
 * with EnsightBytes and written as scratch files. pattern turns a scratch file's step digits back
 * into the run of "*" a case names it by. Each load goes through openCase, whose Read carries the
 * model, the console text and the case path. The last test fills the case path and its folder into
 * the expected error lines through placeholders.
 */
#include "formats/results/CEnsightCaseFile.h"
#include "formats/results/CEnsightModelCreator.h"
#include "formats/results/EnsightBytes.h"
#include "formats/results/ResultTestSupport.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CModel.h"
#include "support/MeshTestSupport.h"
#include "support/ScratchFile.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Kind = CEnsightCaseFile::Kind;
using mesh_test::Read;

// Writes the text as a case file named steps.case and loads it with CEnsightModelCreator,
// returning the model, the messages and the path.
Read openCase(const std::string& text) {
    return mesh_test::readWith<CEnsightModelCreator>(text, L"steps.case");
}

// Values of the model's set with this name.
std::vector<double> valuesOf(const CModel& model, const std::wstring& name) {
    return result_test::valuesOf(model.findValueSet(name));
}

// The scratch file's name with its step number written as the given run of "*".
std::string pattern(const ScratchFile& file, const std::string& number, const std::string& stars) {
    // rfind replaces only the last occurrence, so "mesh002.geo" with "002" becomes "mesh***.geo"
    // even if the digits also occur earlier in the name.
    std::string name = fileName(file);
    name.replace(name.rfind(number), number.size(), stars);
    return name;
}

// One part of one triangle whose nodes lie at x = first, first + 1, first + 2.
std::string triangle(bool big, float first) {
    // big selects the byte order. The y coordinates are 0, 1, 0 and z is left empty.
    return EnsightBytes(big)
        .part(1, "t", {first, first + 1, first + 2}, {0, 1, 0}, "tria3", 1, {1, 2, 3})
        .bytes;
}

TEST(CEnsightCaseFile, ReadsKeywordsWhereverCommentsHeadingsAndBlankLinesStand) {
    CEnsightCaseFile caseFile;
    // The text scatters comments, blank lines, tabs and padded values around the keywords. Time
    // numbers and values run over several lines.
    caseFile.parse("# written by a converter\n\nFORMAT\n  type:  ensight gold  \n\n# geometry\n"
                   "GEOMETRY\nmodel: 2 1 \"mesh ***.geo\" change_coords_only 1\n"
                   "measured: m.mgeo\n\nVARIABLE\nscalar per node: 2 1 \"p\" p****.scl\n"
                   "scalar per element:\tq\tq.scl\nvector per node: 2 v v.vec\n\n"
                   "TIME\ntime set: 2 the steps\nnumber of steps: 3\nfilename numbers: 7\n9\n"
                   "11\ntime values: 0.5\n1.0 1.5\n\nFILE\nfile set: 1\nfilename index: 4\n"
                   "number of steps: 3\n");
    // The value of type is trimmed of its surrounding blanks.
    EXPECT_EQ(caseFile.type, "ensight gold");
    // Five entries: the model, "measured" kept as unknown, p, q, and the vector entry, kept as
    // skipped.
    ASSERT_EQ(caseFile.entries.size(), 5u);
    const CEnsightCaseFile::Entry* model = caseFile.geometry();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->file, L"mesh ***.geo");
    // "2 1" before the quoted name gives time set 2 and file set 1. The quotes keep the blank
    // inside the file name.
    EXPECT_EQ(model->timeSet, 2);
    EXPECT_EQ(model->fileSet, 1);
    EXPECT_EQ(caseFile.entries[1].kind, Kind::unknown);
    EXPECT_EQ(caseFile.entries[1].keyword, "measured");
    EXPECT_EQ(caseFile.entries[2].kind, Kind::scalarPerNode);
    EXPECT_EQ(caseFile.entries[2].name, L"p");
    EXPECT_EQ(caseFile.entries[2].file, L"p****.scl");
    EXPECT_EQ(caseFile.entries[3].name, L"q");
    // An entry written without numbers has time set 0.
    EXPECT_EQ(caseFile.entries[3].timeSet, 0);
    EXPECT_EQ(caseFile.entries[4].kind, Kind::skipped);
    const CEnsightCaseFile::TimeSet& steps = caseFile.timeSets.at(2);
    // Time set 2 gathers the numbers 7, 9, 11 and the times 0.5, 1.0, 1.5 across line breaks.
    EXPECT_EQ(steps.steps, 3u);
    EXPECT_EQ(steps.numbers, (std::vector<long>{7, 9, 11}));
    EXPECT_EQ(steps.times, (std::vector<std::string>{"0.5", "1.0", "1.5"}));
    EXPECT_EQ(caseFile.governingTimeSet(), 2);
    // The file set's index fills the geometry's "*"; the variable without a file index takes
    // its time set's first number.
    std::wstring file;
    std::wstring why;
    // File set 1 has filename index 4, which fills the three stars as "004".
    ASSERT_TRUE(caseFile.firstStepFile(*model, file, why));
    EXPECT_EQ(file, L"mesh 004.geo");
    // Without a file set, the first number of time set 2, 7, fills the four stars as "0007".
    CEnsightCaseFile::Entry variable = caseFile.entries[2];
    variable.fileSet = 0;
    ASSERT_TRUE(caseFile.firstStepFile(variable, file, why));
    EXPECT_EQ(file, L"p0007.scl");
    // Time set 5 is not in the case, so no file can be named and why says so.
    variable.timeSet = 5;
    EXPECT_FALSE(caseFile.firstStepFile(variable, file, why));
    EXPECT_EQ(why, L"its \"*\" is filled by no time set of the case");
}

// A transient case of one file a step gives a model: the first step is read, and the load
// says so.
TEST(CEnsightModelCreator, ReadsTheFirstStepOfATransientCase) {
    // The geometry files for steps 2 and 3 place their first node at x 10 and x 20. Only step 2
    // may be read.
    ScratchFile geometry(EnsightBytes(true).header().bytes + triangle(true, 10), L"mesh002.geo");
    ScratchFile later(EnsightBytes(true).header().bytes + triangle(true, 20), L"mesh003.geo");
    EnsightBytes values(true);
    values.text("p").text("part").word(1).text("coordinates").reals({1, 2, 3});
    ScratchFile variable(values.bytes, L"p.0002");
    // Start number 2 with increment 1 makes 2 the first step, which selects mesh002 and p.0002.
    // The first time is 0.25.
    const Read opened =
        openCase("# comment\nFORMAT\ntype: ensight gold\nGEOMETRY\nmodel: 1 " +
                 pattern(geometry, "002", "***") + "\n\n\nVARIABLE\nscalar per node: 1 p " +
                 pattern(variable, "0002", "****") +
                 "\nTIME\ntime set: 1\nnumber of steps: 2\nfilename start number: 2\n"
                 "filename increment: 1\ntime values: 0.25 0.5\n");
    ASSERT_NE(opened.model, nullptr) << opened.messages;
    EXPECT_EQ(opened.model->getNodeSet()->find(1)->x, 10.0);
    EXPECT_EQ(valuesOf(*opened.model, L"p"), (std::vector<double>{1, 2, 3}));
    // The load must print nothing but this one confirming line.
    EXPECT_EQ(opened.messages, "Confirm : the case holds 2 time steps; the first (time 0.25) is "
                               "read.\n");
}

// All steps in one file, each between BEGIN TIME STEP and END TIME STEP: the first is read.
TEST(CEnsightModelCreator, ReadsTheFirstStepOfASingleFileCase) {
    // Both byte orders are run.
    for (const bool big : {true, false}) {
        // One file holds both steps between BEGIN and END TIME STEP markers. The first step's
        // triangle lies at x 10, 11, 12.
        EnsightBytes g(big);
        g.text("C Binary").text("BEGIN TIME STEP").text("g").text("g").text("node id off");
        g.text("element id off").bytes += triangle(big, 10);
        g.text("END TIME STEP").text("BEGIN TIME STEP").text("g").text("g").text("node id off");
        g.text("element id off").bytes += triangle(big, 20);
        g.text("END TIME STEP");
        ScratchFile geometry(g.bytes, L"mesh.geo");
        // The element variable holds 5 in step 1 and 6 in step 2.
        EnsightBytes e(big);
        e.text("BEGIN TIME STEP").text("q").text("part").word(1).text("tria3").real(5);
        e.text("END TIME STEP").text("BEGIN TIME STEP").text("q").text("part").word(1);
        e.text("tria3").real(6).text("END TIME STEP");
        ScratchFile variable(e.bytes, L"q.scl");
        const Read opened =
            openCase("FORMAT\ntype: ensight gold\nGEOMETRY\nmodel: 1 1 " + fileName(geometry) +
                     "\nVARIABLE\nscalar per element: 1 1 q " + fileName(variable) +
                     "\nTIME\ntime set: 1\nnumber of steps: 2\ntime values: 0 1\n"
                     "FILE\nfile set: 1\nnumber of steps: 2\n");
        ASSERT_NE(opened.model, nullptr) << opened.messages;
        EXPECT_EQ(opened.model->componentGroup->childCount(), 1u) << big;
        // An end of 4 means only the first step's three nodes were made, and node 3 lies at x 12.
        EXPECT_EQ(opened.model->getNodeSet()->end(), 4u) << big;
        EXPECT_EQ(opened.model->getNodeSet()->find(3)->x, 12.0) << big;
        EXPECT_EQ(valuesOf(*opened.model, L"q"), std::vector<double>{5}) << big;
        EXPECT_EQ(opened.messages,
                  "Confirm : the case holds 2 time steps; the first (time 0) is read.\n");
    }
}

// A case that gives no model says why in one line.
TEST(CEnsightModelCreator, SaysWhyACaseGivesNoModel) {
    // Each failing case gives its case text and the one line expected. "#" stands for the case
    // path and "@" for its folder.
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"FORMAT\ntype: ensight\nGEOMETRY\nmodel: a.geo\n",
         "Error : the case \"#\" is of type \"ensight\"; only EnSight Gold cases are read.\n"},
        {"FORMAT\ntype: ensight gold\nGEOMETRY\nmodel: \n",
         "Error : the case \"#\" is not read: it names no geometry file (model:).\n"},
        {"FORMAT\ntype: ensight gold\nGEOMETRY\nmodel: a***.geo\n",
         "Error : the case \"#\" is not read: its \"*\" is filled by no time set of the case.\n"},
        {"FORMAT\ntype: ensight gold\nGEOMETRY\nmodel: 1 missing.geo\n",
         "Error : cannot open the geometry file \"@missing.geo\".\n"},
    };
    for (const auto& c : cases) {
        const Read opened = openCase(c.text);
        EXPECT_EQ(opened.model, nullptr) << c.text;
        std::string message = c.message;
        // The case path replaces "#".
        if (const std::size_t at = message.find('#'); at != std::string::npos)
            message.replace(at, 1, opened.path);
        // "@" becomes the folder up to and including the last "/", since the geometry is looked
        // for beside the case.
        if (const std::size_t at = message.find('@'); at != std::string::npos)
            message.replace(at, 1, opened.path.substr(0, opened.path.rfind('/') + 1));
        EXPECT_EQ(opened.messages, message) << c.text;
    }
}

} // namespace
