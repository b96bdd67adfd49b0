#include "CondFile.h"

#include <gtest/gtest.h>

namespace {

// Keys differ in letter case and some repeat. The stored results show quotes are dropped, the
// trailing "// every tenth" does not spoil 10, -5 is stored as 5, and x becomes 0.
const std::string allKeys = "Solver_Type = \"thermal\"\n"
                            "solver_type = webtube\n"
                            "DIMENSION = 3D\n"
                            "max_iteration = -5\n"
                            "interval_postfile = 10 // every tenth\n"
                            "convergence = 1e-4\n"
                            "relaxation_factor = 0.5\n"
                            "time_progress = 1\n"
                            "time_step = 0.25\n"
                            "max_sub_iteration = x\n";

std::string solverFile(const std::string& keys) {
    return "header line\n<SOLVER>\n" + keys + "</solver>\nafter\n";
}

// Only the exact lower-case words map to types 0 to 5. Any other word, such as "Webtube", a word
// with a trailing space or an empty word, returns the type already held, here 3.
TEST(SolverTypes, WordsMatchWholeAndByLetterCase) {
    const struct {
        const char* word;
        int type;
    } cases[] = {{"unknown", 0},           {"thermal", 1},          {"thin_walled_beam", 2},
                 {"thin_walled_plate", 3}, {"select_polish_1d", 4}, {"webtube", 5},
                 {"Webtube", 3},           {"thermal ", 3},         {"", 3}};
    for (const auto& c : cases) {
        CSolverSetting setting;
        setting.solverType = 3;
        EXPECT_EQ(setting.findSolverType(c.word), c.type) << c.word;
    }
}

class SolverSection : public ::testing::TestWithParam<bool> {};

TEST_P(SolverSection, ReadsEveryKeyAndRewinds) {
    CondFile cond(solverFile(allKeys), GetParam());
    ASSERT_TRUE(cond.sequencer.readSolver());
    const CSolverSetting& s = cond.model->condition.solverSetting;
    EXPECT_EQ(s.solverType, 1); // the first line with the key counts, unquoted
    EXPECT_EQ(s.dimension, 3u);
    EXPECT_EQ(s.maxIteration, 5u);
    EXPECT_EQ(s.intervalPostfile, 10u);
    EXPECT_DOUBLE_EQ(s.convergence, 1e-4);
    EXPECT_DOUBLE_EQ(s.relaxationFactor, 0.5);
    EXPECT_EQ(s.timeProgress, 1);
    EXPECT_DOUBLE_EQ(s.timeStep, 0.25);
    EXPECT_EQ(s.maxSubIteration, 0u);
    EXPECT_EQ(cond.messages.sink.pane, L"");
    // Line number 1 after success shows the reader was rewound to the start of the file.
    EXPECT_EQ(cond.reader.lineNumber(), 1);
}

// mesh is optional; when present, its name goes to the model and to the pane after two newlines.
TEST_P(SolverSection, MeshNameIsPrintedBetweenEmptyLines) {
    CondFile cond(solverFile(allKeys + "mesh = pad A\n"), GetParam());
    ASSERT_TRUE(cond.sequencer.readSolver());
    EXPECT_EQ(cond.messages.sink.pane, L"\n\nMesh : pad A\n");
    EXPECT_EQ(cond.model->condition.meshName, L"pad A");
}

// With time_progress = 2 the stored progress is 0 and the read succeeds without time_step. With
// time_progress = 1 and no time_step, the read fails in the cases below.
TEST_P(SolverSection, TimeStepIsNeededOnlyForTimeProgress) {
    CondFile cond(solverFile("solver_type = thermal\ndimension = 2\nmax_iteration = 1\n"
                             "interval_postfile = 1\nconvergence = 1\nrelaxation_factor = 1\n"
                             "time_progress = 2\nmax_sub_iteration = 1\n"),
                  GetParam());
    EXPECT_TRUE(cond.sequencer.readSolver());
    EXPECT_EQ(cond.model->condition.solverSetting.timeProgress, 0);
}

// A failed read prints one line, keeps what was stored before and leaves the reader after
// the section's end.
TEST_P(SolverSection, FirstMissingKeyEndsTheReadWithoutRewind) {
    // A capitalised "Thermal" is refused like the word "unknown", which maps to type 0 and is
    // still an error.
    const struct {
        std::string keys;
        const wchar_t* line;
    } cases[] = {
        {"solver_type = Thermal\n", L"\nError : Unknown solver type."},
        {"solver_type = unknown\n", L"\nError : Unknown solver type."},
        {"dimension = 2\n", L"\nError : Cannot read solver type."},
        {"solver_type = thermal\ndimension = 2\n", L"\nError : Cannot read max_iteration."},
        {"solver_type = thermal\ndimension = 2\nmax_iteration = 1\ninterval_postfile = 1\n"
         "convergence = 1\nrelaxation_factor = 1\ntime_progress = 1\n",
         L"\nError : Cannot read time_step."},
        {"solver_type = thermal\ndimension = 2\nmax_iteration = 1\ninterval_postfile = 1\n"
         "convergence = 1\nrelaxation_factor = 1\ntime_progress = 0\n",
         L"\nError : Cannot read max_sub_iteration."},
    };
    for (const auto& c : cases) {
        CondFile cond(solverFile(c.keys), GetParam());
        EXPECT_FALSE(cond.sequencer.readSolver()) << c.keys;
        EXPECT_EQ(cond.messages.sink.pane, c.line) << c.keys;
        std::string next;
        ASSERT_TRUE(cond.reader.getLine(next));
        EXPECT_EQ(next, "after\n");
    }
    // The dimension read before max_iteration failed stays in the model.
    CondFile partial(solverFile(cases[3].keys), GetParam());
    partial.sequencer.readSolver();
    EXPECT_EQ(partial.model->condition.solverSetting.dimension, 2u);
}

// Without a closing tag nothing is printed, and the reader is left at the end of the text.
TEST_P(SolverSection, MissingSectionPrintsNothing) {
    CondFile cond("<solver>\nsolver_type = thermal\n", GetParam());
    EXPECT_FALSE(cond.sequencer.readSolver());
    EXPECT_EQ(cond.messages.sink.pane, L"");
    EXPECT_FALSE(cond.reader.hasLine());
}

INSTANTIATE_TEST_SUITE_P(LineEnds, SolverSection, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "CRLF" : "LF"; });

} // namespace
