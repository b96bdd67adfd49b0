/*
 * Tests the sequencer's section readers one at a time over a scratch file: getover, pitch and
 * segment blocks, the mizo height table and the webtube condition. Each test opens a text, then
 * calls a reader through run. Run points the global message sink at a recording sink, captures the
 * console, and afterwards restores the sink. Checks cover the returned flag, the sequencer's
 * fields, the console and pane text, and the reader's line number.
 */
#include "foundation/CPostMessage.h"
#include "foundation/CTextFileReader.h"
#include "model/tree/CModel.h"
#include "slurry/CWebtubeModelSequencer.h"
#include "support/ConsoleCapture.h"
#include "support/RecordingSink.h"
#include "support/ScratchFile.h"

#include <gtest/gtest.h>

namespace {

// The group text goes in first, as given, so an empty string leaves the group key out; withPitch
// false drops the pitch line, and the block then fails to read.
std::string pitchBlock(const std::string& group, bool withPitch = true) {
    return "<mizo_pitch>\n" + group + "position_x = 0\nposition_y = 0\nlength = 10\n" +
           (withPitch ? "pitch = 5\n" : "") +
           "degree = 0\nwidth = 1\nheight = 1\nnumber_of_mizo = 2\nmirror = 0\nexpand = 0\n"
           "increment_dir = 0\n</mizo_pitch>\n";
}

// One section reader of the sequencer over a file, with the console and the pane recorded.
class WebtubeSections : public ::testing::Test {
protected:
    // Builds a new sequencer over the same model and reader, so sequencer state starts fresh on
    // each open while model changes carry over.
    void open(const std::string& text) {
        file = std::make_unique<ScratchFile>(text, L"sections.cond");
        reader.open(file->path());
        sequencer = std::make_unique<CWebtubeModelSequencer>(&model, &reader);
    }
    // The step's console output alone lands in console, and the earlier sink is back in place once
    // the step returns.
    template <class F> bool run(F step) {
        CPostMessage* kept = messageSink;
        messageSink = &sink;
        ConsoleCapture capture;
        const bool result = step(*sequencer);
        console = capture.text();
        messageSink = kept;
        return result;
    }
    bool readBlocks() {
        return run([](CWebtubeModelSequencer& s) {
            // Slot 0 is null, so a group number of 1 or 2 indexes pad1 or pad2 directly.
            CPolishPad* const pads[3] = {nullptr, &s.pad1, &s.pad2};
            return s.readMizoBlocks(pads);
        });
    }

    CModel model{L"sections"};
    std::unique_ptr<ScratchFile> file;
    CTextFileReader reader;
    std::unique_ptr<CWebtubeModelSequencer> sequencer;
    RecordingSink sink;
    std::string console;
};

TEST_F(WebtubeSections, GetoverStopsAtTheFirstMissingValue) {
    open("<mizo_getover>\npitch = 2\nwidth = 1\nheight = 1\n</mizo_getover>\n");
    EXPECT_FALSE(run([](CWebtubeModelSequencer& s) { return s.readMizoGetover(); }));
    EXPECT_EQ(console, "Could not read area_size in <mizo_getover>.\n");
    EXPECT_DOUBLE_EQ(sequencer->getover.pitch, 2.0);
    EXPECT_FALSE(sequencer->getover.enabled);

    open("<mizo_getover>\npitch = 2\narea_size = 10\nwidth = 1\nheight = 0.5\n</mizo_getover>\n");
    EXPECT_TRUE(run([](CWebtubeModelSequencer& s) { return s.readMizoGetover(); }));
    EXPECT_TRUE(sequencer->getover.enabled);
    EXPECT_DOUBLE_EQ(sequencer->getover.height, 0.5);
    EXPECT_EQ(reader.lineNumber(), 1);
}

// The second block lacks pitch and fails with a warning. The valid third block is never read, so
// pad2 stays empty, yet the call returns true.
TEST_F(WebtubeSections, PitchBlocksStopAtTheFirstFailure) {
    open(pitchBlock("") + pitchBlock("group = 2\n", false) + pitchBlock("group = 2\n"));
    EXPECT_TRUE(readBlocks());
    EXPECT_EQ(sequencer->pad1.groups.size(), 1u);
    EXPECT_EQ(sequencer->pad2.groups.size(), 0u);
    EXPECT_NE(console.find("Warnning : cannot define \"mizo_pitch\".\n"), std::string::npos);
    EXPECT_EQ(console.find("mizo_segment"), std::string::npos);
    EXPECT_EQ(reader.lineNumber(), 1);
}

// With group 3 first, nothing is read and a warning appears. After a group 2 block has been read,
// the group 3 block is passed over silently and reading goes on.
TEST_F(WebtubeSections, BlocksOfAnotherGroupAreSkippedOnlyAfterARead) {
    open(pitchBlock("group = 3\n") + pitchBlock("group = 1\n"));
    readBlocks();
    EXPECT_EQ(sequencer->pad1.groups.size(), 0u);
    EXPECT_NE(console.find("Warnning : cannot define \"mizo_pitch\"."), std::string::npos);

    open(pitchBlock("group = 2\n") + pitchBlock("group = 3\n") + pitchBlock("group = 1\n") +
         "<mizo_segment>\nwidth = 1\nheight = 1\nname = s\nrow = 1\ncol = 4\n<data>\n"
         "0, 0, 1, 1\n</data>\n</mizo_segment>\n");
    readBlocks();
    EXPECT_EQ(sequencer->pad1.groups.size(), 1u);
    EXPECT_EQ(sequencer->pad2.groups.size(), 2u); // its pitch block, then the segment block
    EXPECT_EQ(console.find("Warnning : cannot define"), std::string::npos);
}

// Capital True is not taken as enabled, yet both rows are read, with the first column squared: 20
// gives 400.
TEST_F(WebtubeSections, MizoHeightTable) {
    open("<mizo_height>\nenable = True\nname = h\nrow = 2\ncol = 2\n<data>\n20, 0.5\n30, 1\n"
         "</data>\n</mizo_height>\n");
    EXPECT_TRUE(run([](CWebtubeModelSequencer& s) { return s.readMizoHeight(); }));
    EXPECT_FALSE(sequencer->mizoHeightEnabled);
    ASSERT_EQ(sequencer->mizoHeights.size(), 2u);
    EXPECT_DOUBLE_EQ(sequencer->mizoHeights[0].radiusSquared, 400.0);
    EXPECT_DOUBLE_EQ(sequencer->mizoHeights[0].height, 0.5);

    open("<mizo_height>\nenable = true\nname = h\nrow = 2\ncol = 1\n<data>\n20\n30\n"
         "</data>\n</mizo_height>\n");
    // With one column the read fails and keeps no height, and two error lines reach the pane,
    // though lowercase true enables the table.
    EXPECT_FALSE(run([](CWebtubeModelSequencer& s) { return s.readMizoHeight(); }));
    EXPECT_TRUE(sequencer->mizoHeightEnabled);
    EXPECT_TRUE(sequencer->mizoHeights.empty());
    EXPECT_EQ(sink.pane, L"\nError : failure to read <mizo_height>.\nError : failure to read "
                         L"<mizo_height>.");
}

// A size or a place that is no finite number is refused as a missing one is, and said.
TEST_F(WebtubeSections, SizesThatAreNoFiniteNumbersAreRefused) {
    // The width of 1e999 stops getover as a missing key would. The inf row is dropped, naming row
    // 1, while the 30 row is kept as 900. A nan nozzle_size leaves the factory's 8.0, and the
    // division size of 20 is still taken.
    open("<mizo_getover>\npitch = 2\narea_size = 10\nwidth = 1e999\nheight = 1\n</mizo_getover>\n"
         "<mizo_height>\nname = h\nrow = 2\ncol = 2\n<data>\ninf, 0.5\n30, 1\n</data>\n"
         "</mizo_height>\n<webtube_condition>\nnozzle_size = nan\nelement_division_size = 20\n"
         "pipe_friction_coef = 0.2\n</webtube_condition>\n");
    EXPECT_FALSE(run([](CWebtubeModelSequencer& s) { return s.readMizoGetover(); }));
    EXPECT_EQ(console, "Could not read width in <mizo_getover>.\n");
    EXPECT_FALSE(sequencer->getover.enabled);

    EXPECT_TRUE(run([](CWebtubeModelSequencer& s) { return s.readMizoHeight(); }));
    EXPECT_EQ(sink.pane,
              L"\nError : failure to read <mizo_height>. Row 1: \"inf\" is not a finite number.");
    ASSERT_EQ(sequencer->mizoHeights.size(), 1u);
    EXPECT_DOUBLE_EQ(sequencer->mizoHeights[0].radiusSquared, 900.0);

    run([](CWebtubeModelSequencer& s) { return s.readWebtubeCondition(); });
    EXPECT_EQ(console, "Error : nozzle_size in <webtube_condition> is not a finite number.\n"
                       "Confirm : Setting elenet division size to 20.000000.\n");
    EXPECT_DOUBLE_EQ(sequencer->teskFactory.nozzleSize, 8.0);
    EXPECT_DOUBLE_EQ(sequencer->teskFactory.elementDivisionSize, 20.0);
}

struct ConditionCase {
    const char* section;
    bool sideSupply;
    double friction;
    std::string console;
};

class WebtubeConditionSection : public WebtubeSections,
                                public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(WebtubeConditionSection, SettingsAndMessages) {
    open(GetParam().section);
    EXPECT_FALSE(sequencer->writeExitTube);
    EXPECT_FALSE(sequencer->mizoHeightEnabled);
    // Set to -1 beforehand so a file that leaves the coefficient alone shows it unchanged.
    model.condition.pipeFrictionCoefficient = -1.0;
    run([](CWebtubeModelSequencer& s) { return s.readWebtubeCondition(); });
    EXPECT_EQ(sequencer->teskFactory.sideSupply, GetParam().sideSupply);
    EXPECT_DOUBLE_EQ(model.condition.pipeFrictionCoefficient, GetParam().friction);
    EXPECT_EQ(console, GetParam().console);
}

// The second case omits pipe_friction_coef and expects 0.5 with its own Confirm line. The third
// has no webtube_condition section and expects nothing set or printed.
INSTANTIATE_TEST_SUITE_P(
    Sections, WebtubeConditionSection,
    ::testing::Values(
        ConditionCase{"<webtube_condition>\nside_supply = untrue\npipe_friction_coef = 0.2\n"
                      "</webtube_condition>\n",
                      true, 0.2, "Confirm : Setting side_supply to true.\n"},
        ConditionCase{"<webtube_condition>\nside_supply = TRUE\nwrite_exit_tube = true\n"
                      "</webtube_condition>\n",
                      false, 0.5,
                      "Confirm : Setting write_exit_tube to true.\nConfirm : Setting "
                      "pipe_friction_coef to 0.5.\n"},
        ConditionCase{"<solver>\n</solver>\n", false, -1.0, ""}));

} // namespace
