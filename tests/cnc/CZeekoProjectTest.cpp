/*
 * Runs CZeekoModelCreator end to end in a temporary folder: a project file and a CNC program are
 * written, the model is created, and the changed program it writes is compared byte for byte with
 * fixtures. Other tests check the parsed glass, spot and priority data, the messages posted after
 * the fixed four-line opening, the console text and which files exist afterwards. Failing projects
 * must return a null model, write nothing and leave an older output untouched. Programs with stray
 * lines between moves, or with non-finite numbers, are checked for their exact warning or error
 * text.
 */
#include "cnc/CZeekoModel.h"
#include "cnc/CZeekoModelCreator.h"
#include "cnc/CncTestSupport.h"
#include "model/values/CFloatValueSet.h"
#include "support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <memory>

using cnc_test::fixture;
using cnc_test::PostedLines;
using cnc_test::readBytes;
using cnc_test::TempFolder;

namespace {

// A change_mode table of one row and eight columns, used wherever a run needs an exchange table.
const std::string exchangeTable = "<change_mode>\nname = change_mode\nrow = 1\ncol = 8\n<data>\n"
                                  "5, on, off, on, 30, on, , 0.5\n</data>\n</change_mode>\n";

// The smallest common section: it only names the program, which ProjectRun writes as prog.cnc.
const std::string common = "<common>\nprocess_file = prog.cnc\n</common>\n";

// Builds the project and program files and runs createModel in the constructor, so each test only
// inspects the results. The captures are members, so they see every message and all console text
// from that run.
struct ProjectRun {
    explicit ProjectRun(const std::string& project, const std::string& title = "job",
                        const std::string& program = fixture("prog.cnc")) {
        folder.file("prog.cnc", program);
        projectPath = folder.file(title + ".zek", project);
        creator = std::make_unique<CZeekoModelCreator>(projectPath);
        model = creator->createModel();
    }
    // The output path for the default title "job"; a run with another title writes elsewhere.
    std::wstring output() const { return folder.file("job_rev"); }
    // Null when createModel failed or returned a model that is not a CZeekoModel.
    CZeekoModel* changed() const { return dynamic_cast<CZeekoModel*>(model.get()); }
    std::vector<std::wstring> afterBanner() const {
        // Drops the four lines every creation posts first; this assumes at least four were posted.
        return {posted.lines.begin() + 4, posted.lines.end()};
    }

    PostedLines posted;
    ConsoleCapture console;
    TempFolder folder;
    std::wstring projectPath;
    std::unique_ptr<CZeekoModelCreator> creator;
    std::unique_ptr<CModel> model;
};

} // namespace

TEST(CZeekoProject, WritesTheChangedProgramByteForByte) {
    ProjectRun exchange(
        "<glass>\nwidth = 100\nheight = 50\ndivision_width = 4\ndivision_height = 2\n"
        "</glass>\n" +
        exchangeTable + common);
    ASSERT_NE(exchange.changed(), nullptr);
    EXPECT_TRUE(exchange.afterBanner().empty()) << "a comment between the moves is no loss";
    EXPECT_EQ(readBytes(exchange.output()), fixture("exchange_rev"));
    // Only the project, the program and the written output exist, so no temporary file is left.
    EXPECT_EQ(exchange.folder.names(),
              (std::vector<std::string>{"job.zek", "job_rev", "prog.cnc"}));

    const CZeekoModel& model = *exchange.changed();
    // Divisions of 4 across and 2 down give 5 columns and 3 rows, one more than each division
    // count.
    EXPECT_EQ(model.glass.rows, 3u);
    EXPECT_EQ(model.glass.cols, 5u);
    EXPECT_EQ(model.glass.width, 100.0);
    double spin = 0.0;
    auto* spins = dynamic_cast<CFloatValueSet*>(model.findValueSet(L"Spin"));
    ASSERT_TRUE(spins->getValue(3, spin));
    EXPECT_EQ(spin, -1000.0) << "the view shows the spin as written";
    EXPECT_EQ(model.getNodeSet()->end(), 8u) << "the trailer's node is still shown";

    // A project with only the common section writes the plain_rev fixture.
    ProjectRun plain(common);
    EXPECT_EQ(readBytes(plain.output()), fixture("plain_rev"))
        << "without a table the program keeps its start angles";
}

// process_file names job_rev, the file the changed program would be written to. The run inside
// ProjectRun ran before job_rev existed; this second creator is run after the file is made. It
// must post the refusal as its fifth line, still return a model, and keep the file's bytes.
TEST(CZeekoProject, TheChangedProgramNeverReplacesItsInput) {
    ProjectRun run("<common>\nprocess_file = job_rev\n</common>\n");
    const std::string program = "M03 S10\nA0 B0 C0 X0 Y0 Z0 F1\n";
    run.folder.file("job_rev", program);
    PostedLines posted;
    CZeekoModelCreator again(run.projectPath);
    std::unique_ptr<CModel> model = again.createModel();
    EXPECT_NE(model, nullptr) << "the model is still shown";
    EXPECT_EQ(readBytes(run.folder.file("job_rev")), program);
    ASSERT_EQ(posted.lines.size(), 5u);
    EXPECT_EQ(posted.lines[4], L"Error : the changed program \"" + run.folder.file("job_rev") +
                                   L"\" would overwrite the CNC program it is made from; "
                                   L"nothing written.");
}

TEST(CZeekoProject, ReadsSpotsScaledAndFlipped) {
    TempFolder spots;
    const std::wstring plate = spots.file("spot.csv", "2.0, 1.0\n3, 2\n1, 2, 3\n4, 5, 6\n");
    // Two rows of nine columns both name the same CSV plate. The third column, 2 and then 4,
    // becomes the divisor, and the second row is disabled but is still read.
    const std::string table = "<spot>\nname = SPOT\nrow = 2\ncol = 9\n<data>\n"
                              "true, " +
                              platform::toUtf8(plate) +
                              ", 2, 3, 4, 5, 6, 7, 8\n"
                              "false, " +
                              platform::toUtf8(plate) +
                              ", 4, 0, 0, 0, 0, 0, 0\n"
                              "</data>\n</spot>\n";
    ProjectRun run(table + common);
    ASSERT_NE(run.changed(), nullptr);
    const auto& items = run.changed()->spots;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0].enabled);
    EXPECT_FALSE(items[1].enabled);
    EXPECT_EQ(items[1].id, 1);
    EXPECT_EQ(items[0].divisor, 2.0);
    EXPECT_EQ(items[0].column3, 3.0);
    EXPECT_EQ(items[0].column8, 8.0);
    double cell = 0.0;
    // The CSV matrix rows 1 2 3 and 4 5 6 are reversed and divided by the divisor, with one-based
    // indices. Row 1, column 1 is 4 / 2 = 2. For the second spot, row 2, column 3 is 3 / 4 = 0.75.
    ASSERT_TRUE(items[0].matrix.get(1, 1, cell));
    EXPECT_EQ(cell, 2.0) << "rows reversed, cells divided by the divisor";
    ASSERT_TRUE(items[1].matrix.get(2, 3, cell));
    EXPECT_EQ(cell, 0.75);
    const std::string name = platform::toUtf8(plate);
    EXPECT_EQ(run.console.text(),
              "Reading spot \"" + name + "\"...Done.\nReading spot \"" + name + "\"...Done.\n");
}

// Each case must drop the model and post its messages after the opening lines. A missing height,
// too many glass cells or an unreadable spot also print to the console. The spot case stops at the
// first file, so b.csv is never mentioned. The program without M03 or M04 posts only the spin
// error, without the project-file line.
TEST(CZeekoProject, FailingPartsDropTheModelWithTheirMessages) {
    const std::string glass = "<glass>\nwidth = 10\n</glass>\n";
    const std::string badSpot = "<spot>\nname = spot\nrow = 2\ncol = 9\n<data>\n"
                                "true, /nonexistent/a.csv, 1\ntrue, /nonexistent/b.csv, 1\n"
                                "</data>\n</spot>\n";
    const struct {
        std::string project;
        std::vector<std::wstring> posted;
        std::string console;
    } cases[] = {
        {"", {L"Error : falue to read the projcet file."}, ""},
        {"<common>\nmagnification_z = 2\n</common>\n",
         {L"Error : could not read \"process_file\"", L"Error : falue to read the projcet file."},
         ""},
        {glass + common,
         {L"Error : falue to read the projcet file."},
         "Error : could not read \"height\" in the section <glass>.\n"},
        {"<glass>\nwidth = 1\nheight = 1\ndivision_width = 99999\ndivision_height = 99999\n"
         "</glass>\n" +
             common,
         {L"Error : falue to read the projcet file."},
         "Error : \"division_width\" and \"division_height\" give too many cells in the section "
         "<glass>.\n"},
        {badSpot + common,
         {L"Error : falue to read the projcet file."},
         "Reading spot \"/nonexistent/a.csv\"...\nError : could not read spot file "
         "\"/nonexistent/a.csv\"\n"},
        {"<common>\nprocess_file = missing.cnc\n</common>\n",
         {L"Error : could not open \"\"", L"Error : falue to read the projcet file."},
         ""},
        {"<common>\nprocess_file = nospin.cnc\n</common>\n",
         {L"Error : could not read spin volocity(M03 or M04) from CNC file."},
         ""},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        folder.file("nospin.cnc", "A0 B0 C0 X0 Y0 Z0 F1\n");
        const std::wstring path = folder.file("job.zek", c.project);
        PostedLines posted;
        ConsoleCapture console;
        CZeekoModelCreator creator(path);
        EXPECT_EQ(creator.createModel(), nullptr) << c.project;
        std::vector<std::wstring> expected = c.posted;
        // The could-not-open message holds the full path of the missing program, which is only
        // known once the folder exists, so it is filled in here.
        if (expected.size() == 2 && expected[0] == L"Error : could not open \"\"") {
            expected[0] = L"Error : could not open \"" + folder.file("missing.cnc") + L"\"";
        }
        EXPECT_EQ(std::vector<std::wstring>(posted.lines.begin() + 4, posted.lines.end()), expected)
            << c.project;
        EXPECT_EQ(console.text(), c.console) << c.project;
        // Only nospin.cnc and job.zek remain, so a failed run wrote no output.
        EXPECT_EQ(folder.names().size(), 2u) << "nothing written";
    }
}

// readProject is called directly on a local model; it returns true although a/b.cnc does not
// exist. The backslash in process_file becomes a slash, and magnification_z "abc" gives 0. The
// empty lift section makes lift active while the absent feed stays inactive. The glass section is
// hidden, leaving 0 rows, because the stray end tag comes first.
TEST(CZeekoProject, SectionsAreFoundInAnyOrderAndAStrayEndTagHidesOne) {
    TempFolder folder;
    const std::wstring path =
        folder.file("p.zek", "</glass>\n<glass>\nwidth = 1\n</glass>\n<lift>\n</lift>\n<common>\n"
                             "process_file = a\\b.cnc\nmagnification_z = abc\n</common>\n");
    CZeekoModel model(L"p");
    CZeekoModelCreator creator(path);
    creator.model = &model;
    EXPECT_TRUE(creator.readProject(path));
    EXPECT_EQ(creator.processFile, L"a/b.cnc");
    EXPECT_EQ(creator.magnificationZ, 0.0);
    EXPECT_TRUE(model.lift.active);
    EXPECT_FALSE(model.feed.active);
    EXPECT_EQ(model.glass.rows, 0u) << "the stray end tag hides the glass section";
}

namespace {

// The fixture with its marker line given as marker, or left out when marker is empty.
std::string withMarker(const std::string& marker) {
    const std::string bare = "(ZKOREGIONNAME: CLEARING)\r\n";
    std::string text = fixture("prog.cnc");
    // std::string::replace throws out_of_range if the fixture lost its bare marker line, since
    // find then returns npos.
    return text.replace(text.find(bare), bare.size(), marker.empty() ? "" : marker + "\r\n");
}

} // namespace

// The marker may have trailing spaces, a block number, a tab or a second comment on its line. The
// trailer still begins at that line and writes it, the clearing move and the stop codes as read.
// With no marker, the clearing move is reformatted like the moves before it.
TEST(CZeekoProject, TheTrailerBeginsAtTheLineThatHoldsTheMarker) {
    const std::string plain = fixture("plain_rev");
    const std::string clearing = "A10.000 B-5.000 C0.000 X0.000 Y0.000 Z5.000 F1000.0\r\n";
    const std::string stops = "M05\r\nM30\r\n";
    // The changed program up to the marker line, which the trailer writes as read.
    const std::string moves = plain.substr(0, plain.find("(ZKOREGIONNAME"));
    const struct {
        std::string marker;
        std::string tail;
    } cases[] = {
        {"(ZKOREGIONNAME: CLEARING)  ", "(ZKOREGIONNAME: CLEARING)  \r\n" + clearing + stops},
        {"N100 (ZKOREGIONNAME: CLEARING)", "N100 (ZKOREGIONNAME: CLEARING)\r\n" + clearing + stops},
        {"\t(ZKOREGIONNAME: CLEARING) (TO THE PARK)",
         "\t(ZKOREGIONNAME: CLEARING) (TO THE PARK)\r\n" + clearing + stops},
        // Without a marker the clearing move is a move like the others, and the lines after
        // the last one still end the program.
        {"", " A10.000 B-5.000 C0.000   X0.000   Y0.000  Z5.000 F1000.000 \r\n" + stops},
    };
    for (const auto& c : cases) {
        ProjectRun run(common, "job", withMarker(c.marker));
        ASSERT_NE(run.changed(), nullptr) << c.marker;
        EXPECT_TRUE(run.afterBanner().empty()) << c.marker;
        EXPECT_EQ(readBytes(run.output()), moves + c.tail) << c.marker;
    }
}

// Blank lines and comment-only lines never count. Lines before the first move, after the last
// move, or after the marker line belong to the header or trailer and are not counted either. Every
// other line between two moves counts, and the warning gives the count, the one-based line number
// and the text of the first. One counted line uses the singular form with a colon; more use the
// plural with a semicolon.
TEST(CZeekoProject, LinesBetweenTheMovesThatAreNotWrittenAreCounted) {
    const std::string move = "A0 B0 C0 X0 Y0 Z0 F1\n";
    const std::string program = fixture("prog.cnc");
    // The fixture with lines after its comment between the first two raster lines (line 6).
    const auto afterNextLine = [&](const std::string& lines) {
        const std::string next = "(NEXT LINE)\r\n";
        std::string text = program;
        return text.insert(text.find(next) + next.size(), lines);
    };
    const struct {
        std::string program;
        std::wstring said; // with the program's path after its count; empty: nothing said
    } cases[] = {
        {"M03 S10\n(HEAD)\n" + move + move + " \n\n" + move + "(ZKOREGIONNAME: CLEARING)\nM30\n",
         L""},
        {"M03 S10\n" + move + "(ZKOREGIONNAME: CLEARING)\n" + move + "(CLEAR)\nM30\n", L""},
        {"M03 S10\n" + move + "G04 X2\n\n" + move + "M04 S20\n" + move + "(LAST)\n" +
             "N9 (ZKOREGIONNAME: CLEARING)\nM30\n",
         L"Warnning : 2 lines of \"@\" between its motion lines are not written to the changed "
         L"program; the first is line 3 \"G04 X2\"."},
        {"M03 S10\n" + move + move + "M08\n" + move + "M05\nM30\n",
         L"Warnning : 1 line of \"@\" between its motion lines is not written to the changed "
         L"program: line 4 \"M08\"."},
        // Comments alone carry no instruction, with a block number before them or not.
        {"M03 S10\n" + move + "(A)\nN5 (B)\nN6\n \t(C)(D) \r\n" + move + "M30\n", L""},
        {afterNextLine("M04 S800\r\n"),
         L"Warnning : 1 line of \"@\" between its motion lines is not written to the changed "
         L"program: line 7 \"M04 S800\"."},
        {afterNextLine("T2 M06\r\nM04 S800\r\n"),
         L"Warnning : 2 lines of \"@\" between its motion lines are not written to the changed "
         L"program; the first is line 7 \"T2 M06\"."},
        // A code keeps its line counted whatever comment goes with it, and so does a move
        // without its F word and a comment left open.
        {"M03 S10\n" + move + "(WAIT)\nN7 G04 X0.5 (WAIT)\n" + move +
             "A0 B0 C0 X1 Y0 Z0 (NO FEED)\n" + move + "(OPEN M08\n" + move + "M30\n",
         L"Warnning : 3 lines of \"@\" between its motion lines are not written to the changed "
         L"program; the first is line 4 \"N7 G04 X0.5 (WAIT)\"."},
    };
    for (const auto& c : cases) {
        ProjectRun run(common, "job", c.program);
        ASSERT_NE(run.changed(), nullptr) << c.program;
        std::vector<std::wstring> expected;
        if (!c.said.empty()) {
            expected.push_back(c.said);
            // The program's path is only known once the run's folder exists, so it replaces the @
            // here.
            expected[0].replace(expected[0].find(L'@'), 1, run.folder.file("prog.cnc"));
        }
        EXPECT_EQ(run.afterBanner(), expected) << c.program;
    }
}

// A word that is NaN, infinite or out of range (1e999 exceeds the double range) refuses the
// program. The error gives the one-based line, the line text, the program path and the word,
// followed by the project-file line. A program with no motion line posts only its own error. In
// every case the old output keeps its bytes and no other file appears.
TEST(CZeekoProject, ProgramsThatCannotBeChangedWriteNothingAndKeepTheOldOutput) {
    const std::string program = fixture("prog.cnc");
    const auto withLine = [&](const std::string& from, const std::string& to) {
        std::string text = program;
        return text.replace(text.find(from), from.size(), to);
    };
    const std::string xnan = "A10.000 B-5.000 C0.000 Xnan Y10.000 Z0.100 F500.0";
    const std::string zinf = "A10.000 B-5.000 C0.000 X10.000 Y-10.000 Zinf F500.0 S1200";
    const std::string huge = "A10.000 B-5.000 C0.000 X10.000 Y0.000 Z0.100 F1e999";
    const std::string nanS = "A10.000 B-5.000 C0.000 X10.000 Y-10.000 Z0.100 F500.0 S-NaN";
    const struct {
        std::string program;
        std::string line;
        std::size_t number;
        std::string word;
    } cases[] = {
        {withLine("A10.000 B-5.000 C0.000 X-10.000 Y10.000 Z0.100 F500.0", xnan), xnan, 4, "Xnan"},
        {withLine("A10.000 B-5.000 C0.000 X10.000 Y-10.000 Z0.100 F500.0 S1200", zinf), zinf, 10,
         "Zinf"},
        {withLine("A10.000 B-5.000 C0.000 X10.000 Y0.000 Z0.100 F500.0", huge), huge, 7, "F1e999"},
        {withLine("A10.000 B-5.000 C0.000 X10.000 Y-10.000 Z0.100 F500.0 S1200", nanS), nanS, 10,
         "S-NaN"},
        {"%\nM04 S300\n(ZKOREGIONNAME: CLEARING)\nM30\n", "", 0, ""},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const std::wstring programPath = folder.file("prog.cnc", c.program);
        const std::wstring output = folder.file("job_rev", "OLD PROGRAM\r\n");
        const std::wstring project = folder.file("job.zek", exchangeTable + common);
        PostedLines posted;
        CZeekoModelCreator creator(project);
        EXPECT_EQ(creator.createModel(), nullptr) << c.line;
        const std::vector<std::wstring> expected =
            c.line.empty()
                ? std::vector<std::wstring>{L"Error : \"" + programPath +
                                            L"\" holds no motion line; no changed program is "
                                            L"written."}
                : std::vector<std::wstring>{
                      L"Error : Line : " + std::to_wstring(c.number) + L" \"" +
                          std::wstring(c.line.begin(), c.line.end()) + L"\" in \"" + programPath +
                          L"\": the word \"" + std::wstring(c.word.begin(), c.word.end()) +
                          L"\" is not a finite number; the program is refused.",
                      L"Error : falue to read the projcet file."};
        EXPECT_EQ(std::vector<std::wstring>(posted.lines.begin() + 4, posted.lines.end()),
                  expected);
        EXPECT_EQ(readBytes(output), "OLD PROGRAM\r\n") << c.line;
        EXPECT_EQ(folder.names(), (std::vector<std::string>{"job.zek", "job_rev", "prog.cnc"}));
    }
}

// A wait below one second is written with a tenth (0.5 gives X0.5). From one second up, only the
// whole seconds are written (1 gives X1, 2.4 gives X2).
TEST(CZeekoProject, DwellsBelowOneSecondKeepATenth) {
    const std::pair<const char*, const char*> cases[] = {
        {"0.5", "G04 X0.5    (WAIT FOR PERIOD)\r\n"},
        {"1", "G04 X1    (WAIT FOR PERIOD)\r\n"},
        {"2.4", "G04 X2    (WAIT FOR PERIOD)\r\n"},
    };
    for (const auto& [wait, dwell] : cases) {
        ProjectRun run("<change_mode>\nname = change_mode\nrow = 1\ncol = 8\n<data>\n"
                       "5, off, off, off, 0, off, , " +
                       std::string(wait) + "\n</data>\n</change_mode>\n" + common);
        EXPECT_NE(readBytes(run.output()).find(dwell), std::string::npos) << wait;
    }
}
