/*
 * Tests the step that changes a read tool path by project rules: lift, feed and spindle speed grow
 * in bands along chosen sides of the workpiece, results are clamped or refused at limits, and a
 * revised program is written. Road takes the full route from a project file through createModel,
 * so it sees the posted messages and the written file. ToolPath only reads a program and lets a
 * test set the process items by hand before calling applyProcess. In both, the posted-line capture
 * is declared first, so it exists before the creator runs.
 */
#include "cnc/CZeekoModel.h"
#include "cnc/CZeekoModelCreator.h"
#include "cnc/CncTestSupport.h"
#include "model/mesh/CNodeSet.h"
#include "model/values/CFloatValueSet.h"
#include "support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <memory>

using cnc_test::fixture;
using cnc_test::PostedLines;
using cnc_test::readBytes;
using cnc_test::TempFolder;

namespace {

// Raster lines over x = -100..100, y = -50..50 about the workpiece's centre.
const std::string program = "M03 S1000\n"
                            "A0 B0 C0 X-100 Y50 Z0 F500\n"
                            "A0 B0 C0 X100 Y50 Z0 F500\n"
                            "A0 B0 C0 X100 Y0 Z0 F500\n"
                            "A0 B0 C0 X-100 Y0 Z0 F500\n"
                            "A0 B0 C0 X0 Y-50 Z0 F500\n";

// A lift raised by a plane on the left, a feed grown by a rate on the left and a spin raised
// by a plane on the right.
std::string rules(const std::string& liftLimits, const std::string& feedLimits) {
    // The project text puts the given limit lines in lift and feed, each followed by one enabled
    // side band of width 20. The common section names prog.cnc as the program and sets a z
    // magnification of 2. The spindle limits of plus and minus 5000 are never reached on this
    // program.
    return "<lift>\n" + liftLimits +
           "<left>\nenabled = true\nwidth = 20\nincrease = 0.01\n</left>\n</lift>\n"
           "<feed>\n" +
           feedLimits +
           "<left>\nenabled = true\nwidth = 20\nincrease = 0\nrate_by_source = 0.01\n</left>\n"
           "</feed>\n"
           "<spindle>\nlimit_upper = 5000\nlimit_lower = -5000\nenabled_limit_error = false\n"
           "<right>\nenabled = true\nwidth = 20\nincrease = 5\n</right>\n</spindle>\n"
           "<common>\nprocess_file = prog.cnc\nmagnification_z = 2\n</common>\n";
}

// These limits are wide enough for the lift of 0.2 and the feed of 600 this program produces; lift
// errors are on, so any breach would stop the run.
const std::string liftLimits = "limit_upper = 1\nlimit_lower = -1\nenabled_limit_error = true\n";
const std::string feedLimits = "limit_upper = 1000\nlimit_lower = 0\nenabled_limit_error = no\n";

// Writes prog.cnc and job.zek into a temporary folder and runs the whole creation from the
// project, so model is null when the run is refused.
struct Road {
    explicit Road(const std::string& project, const std::string& cnc = program) {
        folder.file("prog.cnc", cnc);
        creator = std::make_unique<CZeekoModelCreator>(folder.file("job.zek", project));
        model = creator->createModel();
    }
    double value(const wchar_t* set, unsigned id) const {
        // v starts at -99, a value none of the tests expect, before the set is asked for id.
        double v = -99.0;
        dynamic_cast<CFloatValueSet*>(model->findValueSet(set))->getValue(id, v);
        return v;
    }
    std::vector<std::wstring> afterBanner() const {
        // The first four posted lines are the banner, as the reader tests show, so only messages
        // after it are returned.
        return {posted.lines.begin() + 4, posted.lines.end()};
    }
    // Declared first, so it exists before any later member posts a line.
    PostedLines posted;
    ConsoleCapture console;
    TempFolder folder;
    std::unique_ptr<CZeekoModelCreator> creator;
    std::unique_ptr<CModel> model;
};

// A tool path read from a program alone, with no project: the test sets the items up itself.
struct ToolPath {
    // The program comes from a scratch file, not a project; the creator is pointed at the local
    // model before reading, and read records whether the program was accepted.
    explicit ToolPath(const std::string& cnc) : file(cnc), creator(file.path()) {
        creator.model = &model;
        read = creator.readCncProgram(file.path());
    }
    PostedLines posted;
    ScratchFile file;
    // Declared before creator, so it is already built when the constructor body hands over its
    // address.
    CZeekoModel model{L"p"};
    CZeekoModelCreator creator;
    bool read = false;
};

} // namespace

TEST(CZeekoApplyProcess, AProjectChangesLiftFeedAndSpinAndWritesThem) {
    // Node 1 at x = -100 lies on the left edge. Its expected lift of 0.2 equals increase 0.01
    // times width 20, and its z is 0.2 times the magnification 2. The feed of 600 at node 4 equals
    // 500 × (1 + 0.01 × 20). On the right edge, node 3 spins 1000 + 5 × 20 = 1100, while node 5 at
    // x = 0 stays at 1000.
    Road road(rules(liftLimits, feedLimits));
    ASSERT_NE(road.model, nullptr);
    EXPECT_TRUE(road.afterBanner().empty());
    EXPECT_NEAR(road.value(L"Lift", 1), 0.2, 1e-12);
    EXPECT_NEAR(road.model->getNodeSet()->find(1)->z, 0.4, 1e-12) << "raised by 0.2 x 2";
    EXPECT_NEAR(road.value(L"Feed", 4), 600.0, 1e-9);
    EXPECT_EQ(road.value(L"Feed", 2), 500.0);
    EXPECT_NEAR(road.value(L"Spin", 3), 1100.0, 1e-9);
    EXPECT_EQ(road.value(L"Spin", 5), 1000.0);
    // The written job_rev keeps the lift unmagnified in Z and repeats F on every line. It carries
    // an S word only where the speed differs from the line before: 1100 at node 2 and back to 1000
    // at node 4.
    EXPECT_EQ(cnc_test::withoutCr(readBytes(road.folder.file("job_rev"))),
              "M03 S1000\n"
              "M05    (STOP H SPINDLE)\n"
              "G04 X0.0    (WAIT FOR PERIOD)\n"
              "G01 F2000.000\n"
              "G01 A0.000 B0.000\n"
              "M03 S1000    (SET H SPIN CCW)\n"
              "G04 X0.0    (WAIT FOR PERIOD)\n"
              "G01    (FEEDRATE MOVE)\n"
              "  A0.000  B0.000 C0.000 X-100.000  Y50.000  Z0.200  F600.000 \n"
              "  A0.000  B0.000 C0.000 X100.000  Y50.000  Z0.000  F500.000 S1100  \n"
              "  A0.000  B0.000 C0.000 X100.000   Y0.000  Z0.000  F500.000 \n"
              "  A0.000  B0.000 C0.000 X-100.000   Y0.000  Z0.200  F600.000 S1000  \n"
              "  A0.000  B0.000 C0.000   X0.000 Y-50.000  Z0.000  F500.000 \n");
}

TEST(CZeekoApplyProcess, LimitsClampWithOneWarningOrStopWithAnError) {
    // Nodes 1 and 4 get a lift of 0.2, under the lower limit 0.5, and a feed of 600, over 550. The
    // values are clamped to the limits, and each item posts only one warning.
    Road clamped(rules("limit_upper = 1\nlimit_lower = 0.5\nenabled_limit_error = false\n",
                       "limit_upper = 550\nlimit_lower = 0\nenabled_limit_error = false\n"));
    ASSERT_NE(clamped.model, nullptr);
    EXPECT_EQ(clamped.afterBanner(),
              (std::vector<std::wstring>{L"Warnning : Getting under the lower limit in <lift>.",
                                         L"Warnning : Getting over the upper limit in <feed>."}));
    EXPECT_EQ(clamped.value(L"Lift", 1), 0.5);
    EXPECT_EQ(clamped.model->getNodeSet()->find(4)->z, 1.0) << "the limit times magnification";
    EXPECT_EQ(clamped.value(L"Feed", 1), 550.0);
    EXPECT_EQ(clamped.value(L"Feed", 4), 550.0);

    // An upper lift limit of 0.15 is below the 0.2 the left band gives, and with limit errors on
    // the run stops. No model is made, and the folder still holds only the two input files, so
    // nothing was written.
    Road stopped(
        rules("limit_upper = 0.15\nlimit_lower = -1\nenabled_limit_error = true\n", feedLimits));
    EXPECT_EQ(stopped.model, nullptr);
    EXPECT_EQ(stopped.afterBanner(),
              (std::vector<std::wstring>{L"Error : Getting over the upper limit in <lift>.",
                                         L"Error : falue to make processed model."}));
    EXPECT_EQ(stopped.folder.names(), (std::vector<std::string>{"job.zek", "prog.cnc"}));
}

TEST(CZeekoApplyProcess, ARulesRoadWithoutSpindleLineWritesNothing) {
    // Without an M03 or M04 line no spindle speed can be read, so the run fails and writes no
    // file.
    Road road(rules(liftLimits, feedLimits),
              "A0 B0 C0 X-100 Y50 Z0 F500\nA0 B0 C0 X100 Y-50 Z0 F5\n");
    EXPECT_EQ(road.model, nullptr);
    EXPECT_EQ(road.afterBanner(), (std::vector<std::wstring>{L"Error : could not read spin "
                                                             L"volocity(M03 or M04) from CNC "
                                                             L"file."}));
    EXPECT_EQ(road.folder.names(), (std::vector<std::string>{"job.zek", "prog.cnc"}));
}

TEST(CZeekoApplyProcess, ACornerNodeIsChangedOnceByTheSideThatOwnsIt) {
    // Both nodes sit at corners of the path. Every side has a band of width 10 raising by 2,
    // except feed's top side, which raises by 7. Node 1 at bottom-left gets 500 + 2 × 10 = 520,
    // not 540. Node 2 at top-right takes only the top's 7 × 10 for 570. The M04 spin of -300
    // becomes -320.
    ToolPath path("M04 S300\nA0 B0 C0 X-100 Y-50 Z0 F500\nA0 B0 C0 X100 Y50 Z0 F500\n");
    ASSERT_TRUE(path.read);
    CZeekoModel& model = path.model;
    for (CZeekoProcessItem* item : {&model.feed, &model.spindle}) {
        item->active = true;
        item->limitUpper = 1e6;
        item->limitLower = -1e6;
        for (CZeekoProcessSide& side : item->sides) {
            side.enabled = true;
            side.divisionCount = 1;
            side.divisions[0].width = 10.0;
            side.divisions[0].increase = 2.0;
        }
    }
    model.feed.sides[topSide].divisions[0].increase = 7.0;
    EXPECT_TRUE(path.creator.applyProcess(&model));
    double v = 0.0;
    auto* feed = dynamic_cast<CFloatValueSet*>(model.findValueSet(L"Feed"));
    feed->getValue(1, v);
    EXPECT_NEAR(v, 520.0, 1e-9) << "on the ridge of equal roofs: changed once, not by both";
    feed->getValue(2, v);
    EXPECT_NEAR(v, 570.0, 1e-9) << "the steeper top roof owns the whole corner point";
    dynamic_cast<CFloatValueSet*>(model.findValueSet(L"Spin"))->getValue(2, v);
    EXPECT_NEAR(v, -320.0, 1e-9) << "a reversed spin stays reversed and grows in size";
    // No limit is reached, so nothing is posted.
    EXPECT_TRUE(path.posted.lines.empty());
}

// Node 3 joins the tool path after it was read, so no value set holds a value for it.
TEST(CZeekoApplyProcess, ANodeWithoutAValueIsLeftAsItIs) {
    // Node 3 lies on the left edge inside the width-10 band, so only its missing value keeps it
    // from being raised: getValue reports false and z stays 0.
    ToolPath path("M03 S300\nA0 B0 C0 X-100 Y-50 Z0 F500\nA0 B0 C0 X100 Y50 Z0 F500\n");
    ASSERT_TRUE(path.read);
    CZeekoModel& model = path.model;
    CNode lonely;
    lonely.set(3, -100.0, 0.0, 0.0);
    model.getNodeSet()->add(3, lonely);
    model.lift.active = true;
    model.lift.limitUpper = 1e6;
    model.lift.limitLower = -1e6;
    CZeekoProcessSide& left = model.lift.sides[leftSide];
    left.enabled = true;
    left.divisionCount = 1;
    left.divisions[0].width = 10.0;
    left.divisions[0].increase = 2.0;
    EXPECT_TRUE(path.creator.applyProcess(&model));
    double v = -99.0;
    EXPECT_FALSE(dynamic_cast<CFloatValueSet*>(model.findValueSet(L"Lift"))->getValue(3, v));
    EXPECT_EQ(model.getNodeSet()->find(3)->z, 0.0);
    EXPECT_TRUE(path.posted.lines.empty());
}
