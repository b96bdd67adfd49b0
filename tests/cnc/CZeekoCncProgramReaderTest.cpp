/*
 * Tests reading a CNC program into a tool path model: single words and spindle lines, nodes joined
 * by rods, per-node value sets, the header and trailer kept around the moves, and the refusal of
 * words that are no finite number. Read writes a scratch program file, points a creator at a fresh
 * model with a chosen z magnification and calls readCncProgram. The last tests go through
 * createModel instead, which also posts the banner and makes the model itself. In each case a
 * PostedLines declared before the creator captures what is posted.
 */
#include "cnc/CZeekoModel.h"
#include "cnc/CZeekoModelCreator.h"
#include "cnc/CncTestSupport.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CComponentEntity.h"
#include "model/values/CFloatValueSet.h"
#include "model/values/CValueSetCollection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using cnc_test::PostedLines;

namespace {

// CRLF line ends and a last line without one. The line lacking a C word and the S-10000 word test
// what the reader passes over, and the marker line starts the trailer.
const std::string program = "%\r\n"
                            "(ZKO PROGRAM)\r\n"
                            "M03 S1000\r\n"
                            "A1.000 B-1.500 C0.000 X10.000 Y5.000 Z0.500 F500.0\r\n"
                            "(BETWEEN)\r\n"
                            "A1.000 B-1.500 C0.000 X20.000 Y5.000 Z0.250 F600.0 S1200\r\n"
                            "A1.000 B-1.500 X30.000 Y5.000 Z0.250 F600.0\r\n"
                            "M04 S800\r\n"
                            "A2.000 B-2.500 C9.000 X30.000 Y4.000 Z0.000 F700.0 S-10000\r\n"
                            "(ZKOREGIONNAME: CLEARING)\r\n"
                            "A0.000 B0.000 C0.000 X0.000 Y0.000 Z9.000 F1000.0\r\n"
                            "M05\r\n"
                            "M30";

struct Read {
    explicit Read(const std::string& text, double magnification = 1.0,
                  const std::wstring& name = L"program.cnc")
        : file(text, name), creator(file.path()) {
        // The magnification is set before reading because node z is magnified as the moves are
        // read.
        creator.magnificationZ = magnification;
        creator.model = model.get();
        result = creator.readCncProgram(file.path());
    }
    double value(const wchar_t* set, unsigned id) const {
        double v = -99.0;
        // value fails the test unless the set holds a value for id.
        EXPECT_TRUE(dynamic_cast<CFloatValueSet*>(model->findValueSet(set))->getValue(id, v));
        return v;
    }
    PostedLines posted;
    ScratchFile file;
    std::unique_ptr<CZeekoModel> model = std::make_unique<CZeekoModel>(L"program");
    CZeekoModelCreator creator;
    bool result = false;
};

} // namespace

// readWord takes the number at the start of the text after the letter. Trailing text is dropped,
// and an empty or non-numeric rest gives 0, so Xnano reads 0 like Xabc. A lower-case or wrong
// letter, an empty word or an underflowing exponent is invalid, while overflow or nan is
// notFinite.
TEST(CZeekoCncProgram, WordsReadTheirNumericStartAndFailOnlyOnLetterOrRange) {
    using Read = CZeekoModelCreator::WordRead;
    const struct {
        const char* word;
        char letter;
        Read read;
        double value;
    } cases[] = {
        {"X12.5", 'X', Read::valid, 12.5},    {"X12.5mm", 'X', Read::valid, 12.5},
        {"X", 'X', Read::valid, 0.0},         {"Xabc", 'X', Read::valid, 0.0},
        {"x1", 'X', Read::invalid, 0.0},      {"Y1", 'X', Read::invalid, 0.0},
        {"X1e-400", 'X', Read::invalid, 0.0}, {"S-3", 'S', Read::valid, -3.0},
        {"", 'X', Read::invalid, 0.0},        {"X1e999", 'X', Read::notFinite, 0.0},
        {"Xnan", 'X', Read::notFinite, 0.0},  {"Xnano", 'X', Read::valid, 0.0},
    };
    for (const auto& c : cases) {
        double out = 0.0;
        EXPECT_EQ(CZeekoModelCreator::readWord(c.word, c.letter, out), c.read) << c.word;
        if (c.read == Read::valid) {
            EXPECT_EQ(out, c.value) << c.word;
        }
    }
    double speed = 0.0;
    // M04 gives a negative speed, and M3 is taken like M03 with its trailing comment ignored; M05
    // and a line without S are refused.
    EXPECT_TRUE(CZeekoModelCreator::parseSpindleLine("M04 S1500", speed));
    EXPECT_EQ(speed, -1500.0);
    EXPECT_TRUE(CZeekoModelCreator::parseSpindleLine("M3 S20 (ON)", speed));
    EXPECT_EQ(speed, 20.0);
    EXPECT_FALSE(CZeekoModelCreator::parseSpindleLine("M05 S20", speed));
    EXPECT_FALSE(CZeekoModelCreator::parseSpindleLine("M03", speed));
}

TEST(CZeekoCncProgram, ReadsNodesRodsValuesHeaderTrailerAndSpindleSpeed) {
    // With magnification 2, four moves become nodes 1 to 4, so nodes.end() is 5, one past the last
    // id. The line lacking C is no node, so node 3 is the M04 move at y 4. Node 4 is the move
    // inside the trailer, and its Z9 becomes z 18.
    Read read(program, 2.0);
    ASSERT_TRUE(read.result);
    EXPECT_TRUE(read.posted.lines.empty());

    CNodeSet& nodes = *read.model->getNodeSet();
    ASSERT_EQ(nodes.end(), 5u);
    EXPECT_EQ(nodes.find(1)->x, 10.0);
    EXPECT_EQ(nodes.find(1)->z, 1.0) << "z is magnified";
    EXPECT_EQ(nodes.find(3)->y, 4.0);
    EXPECT_EQ(nodes.find(4)->z, 18.0);

    CElementSet& rods = *read.model->getElementSet();
    // Three rods join consecutive nodes, and they are the field component's elements.
    ASSERT_EQ(rods.end(), 4u);
    for (unsigned id = 1; id <= 3; ++id) {
        EXPECT_EQ(rods.find(id)->nodes[0], id);
        EXPECT_EQ(rods.find(id)->nodes[1], id + 1);
    }
    EXPECT_EQ(*read.model->getFieldComponent()->elementIds, (std::vector<unsigned>{1, 2, 3}));

    const CValueSetCollection& sets = *read.model->getValueSetCollection();
    ASSERT_EQ(sets.count(), 5u);
    const wchar_t* names[] = {L"Lift", L"Feed", L"A-angle", L"B-angle", L"Spin"};
    for (unsigned i = 0; i < 5; ++i) {
        EXPECT_EQ(sets.get(i)->name, names[i]);
    }
    EXPECT_EQ(read.value(L"Lift", 1), 0.5) << "as read, without the magnification";
    EXPECT_EQ(read.value(L"Feed", 2), 600.0);
    EXPECT_EQ(read.value(L"A-angle", 3), 2.0);
    EXPECT_EQ(read.value(L"B-angle", 3), -2.5);
    // Spin starts at the header's M03 S1000, and the S1200 word changes it at node 2. The M04 S800
    // line makes it -800 from node 3 on, and S-10000 leaves it as it was.
    EXPECT_EQ(read.value(L"Spin", 1), 1000.0);
    EXPECT_EQ(read.value(L"Spin", 2), 1200.0) << "an S word changes the spin";
    EXPECT_EQ(read.value(L"Spin", 3), -800.0) << "S-10000 is no S word";
    EXPECT_EQ(read.value(L"Spin", 4), -800.0);

    // spindleSpeed holds the last spindle line read. The header runs up to the first move with CR
    // removed. The trailer runs from the marker line to the end, whose last line has no line end.
    // The (BETWEEN) comment is kept in neither.
    EXPECT_EQ(read.creator.spindleSpeed, -800.0);
    EXPECT_EQ(static_cast<std::vector<std::string>&>(read.creator.headerLines),
              (std::vector<std::string>{"%", "(ZKO PROGRAM)", "M03 S1000"}));
    EXPECT_EQ(static_cast<std::vector<std::string>&>(read.creator.trailerLines),
              (std::vector<std::string>{"(ZKOREGIONNAME: CLEARING)",
                                        "A0.000 B0.000 C0.000 X0.000 Y0.000 Z9.000 F1000.0", "M05",
                                        "M30"}));
    // The trailer's move is node 4, so the trailer begins there.
    EXPECT_EQ(read.model->firstTrailerNode, 4u);
}

TEST(CZeekoCncProgram, ProgramsWithoutMotionAndVeryLongLines) {
    // A 5000-character comment is kept whole. A program with no move gives no nodes and an empty
    // element list. A single move gives one node and no rod, and with no spindle line its spin is
    // 0.
    const std::string longComment = "(" + std::string(5000, 'x') + ")";
    Read headerOnly("%\n" + longComment + "\nM04 S300\n");
    ASSERT_TRUE(headerOnly.result);
    EXPECT_EQ(headerOnly.model->getNodeSet()->end(), 0u);
    EXPECT_EQ(static_cast<std::vector<std::string>&>(headerOnly.creator.headerLines),
              (std::vector<std::string>{"%", longComment, "M04 S300"}));
    EXPECT_EQ(headerOnly.creator.spindleSpeed, -300.0);
    EXPECT_TRUE(headerOnly.model->getFieldComponent()->elementIds->empty());

    Read one("A0 B0 C0 X1 Y2 Z3 F4\n");
    EXPECT_EQ(one.model->getNodeSet()->end(), 2u);
    EXPECT_EQ(one.model->getElementSet()->end(), 0u) << "one node, no rod";
    EXPECT_EQ(one.value(L"Spin", 1), 0.0);
}

TEST(CZeekoCncProgram, TheTrailerBeginsAtTheLineThatHoldsTheMarker) {
    using Lines = std::vector<std::string>;
    // The trailer starts at the marker line even when that line is a move, and that move is then
    // the first trailer node. A marker before any move makes firstTrailerNode 1. Without a marker,
    // the trailer holds the lines after the last move, blank ones included, and firstTrailerNode
    // is 0.
    const struct {
        const char* text;
        Lines header;
        Lines trailer;
        unsigned firstTrailerNode;
    } cases[] = {
        {"M03 S1\nA0 B0 C0 X0 Y0 Z0 F1\n(MID)\nA0 B0 C0 X1 Y0 Z0 F1 (ZKOREGIONNAME: CLEARING)\n"
         "M30\n",
         {"M03 S1"},
         {"A0 B0 C0 X1 Y0 Z0 F1 (ZKOREGIONNAME: CLEARING)", "M30"},
         2},
        // A marker before the first move ends the header: no line is kept twice.
        {"%\n(ZKOREGIONNAME: CLEARING) \nA0 B0 C0 X0 Y0 Z0 F1\nM30\n",
         {"%"},
         {"(ZKOREGIONNAME: CLEARING) ", "A0 B0 C0 X0 Y0 Z0 F1", "M30"},
         1},
        // Without a marker the lines after the last move end the program.
        {"%\nA0 B0 C0 X0 Y0 Z0 F1\n(MID)\nA0 B0 C0 X1 Y0 Z0 F1\nM05\n\nM30",
         {"%"},
         {"M05", "", "M30"},
         0},
        {"%\nA0 B0 C0 X0 Y0 Z0 F1\n", {"%"}, {}, 0},
    };
    for (const auto& c : cases) {
        Read read(c.text);
        ASSERT_TRUE(read.result) << c.text;
        EXPECT_EQ(static_cast<Lines&>(read.creator.headerLines), c.header) << c.text;
        EXPECT_EQ(static_cast<Lines&>(read.creator.trailerLines), c.trailer) << c.text;
        EXPECT_EQ(read.model->firstTrailerNode, c.firstTrailerNode) << c.text;
    }
}

TEST(CZeekoModelCreator, AMotionOrSpindleWordThatIsNoFiniteNumberRefusesTheProgram) {
    const struct {
        const char* line;
        const wchar_t* word; // null: the line is a move
    } cases[] = {
        {"A0 B0 C0 X-inf Y0 Z0 F1", L"X-inf"},     {"Ainfinity B0 C0 X0 Y0 Z0 F1", L"Ainfinity"},
        {"A0 B1.#INF C0 X0 Y0 Z0 F1", L"B1.#INF"}, {"A0 B0 Cnan(1) X0 Y0 Z0 F1", L"Cnan(1)"},
        {"A0 B0 C0 X0 Y-1e400 Z0 F1", L"Y-1e400"}, {"A0 B0 C0 X0 Y0 Z0 F1 Sinf", L"Sinf"},
        {"A0 B0 C0 Xnano Y0 Z0 F1", nullptr},      {"A0 B0 C0 X0 Y0 Z0 F1 (Sinf)", nullptr},
        {"A0 B0 C0 X0 Y0 Znan", nullptr},          {"M04 S-nan", L"S-nan"},
        {"M03 S1e999 (FAST)", L"S1e999"},          {"M05 Snan", nullptr},
    };
    for (const auto& c : cases) {
        PostedLines posted;
        ScratchFile file("M03 S10\nA0 B0 C0 X1 Y1 Z1 F1\n" + std::string(c.line) + "\nM30\n",
                         L"path.cnc");
        CZeekoModelCreator creator(file.path());
        const std::unique_ptr<CModel> model = creator.createModel();
        // The four banner lines are skipped.
        const std::vector<std::wstring> after(posted.lines.begin() + 4, posted.lines.end());
        if (c.word == nullptr) {
            EXPECT_NE(model, nullptr) << c.line;
            EXPECT_TRUE(after.empty()) << c.line;
            continue;
        }
        EXPECT_EQ(model, nullptr) << c.line;
        EXPECT_EQ(after,
                  (std::vector<std::wstring>{
                      L"Error : Line : 3 \"" + std::wstring(c.line, c.line + std::strlen(c.line)) +
                      L"\" in \"" + file.path() + L"\": the word \"" + c.word +
                      L"\" is not a finite number; the program is refused."}));
    }
}

TEST(CZeekoModelCreator, TheCncRoadShowsTheToolPathAfterTheBanner) {
    // A .cnc name and a name with no extension are both read as a program. The posted lines are
    // exactly the four-line banner, and the magnification stays 1 when no project sets it.
    for (const wchar_t* name : {L"path.cnc", L"path"}) {
        PostedLines posted;
        ScratchFile file(program, name);
        CZeekoModelCreator creator(file.path());
        std::unique_ptr<CModel> model = creator.createModel();
        ASSERT_NE(model, nullptr) << name;
        EXPECT_TRUE(model->hasResults);
        EXPECT_EQ(model->getNodeSet()->end(), 5u);
        EXPECT_EQ(posted.lines,
                  (std::vector<std::wstring>{
                      L"", L"",
                      L"Zeeko CNC Data Changer Ver.0.8 alternatly exchange A_angle and reverse "
                      L"spin.",
                      L""}));
        EXPECT_EQ(creator.magnificationZ, 1.0);
    }
}

TEST(CZeekoModelCreator, AProgramThatDoesNotOpenGivesNoModel) {
    // A path that cannot be opened posts the banner and one error line, returns no model and
    // leaves the creator's model pointer null.
    PostedLines posted;
    const std::wstring path = L"/nonexistent/velmora/prog.cnc";
    CZeekoModelCreator creator(path);
    EXPECT_EQ(creator.createModel(), nullptr);
    ASSERT_EQ(posted.lines.size(), 5u);
    EXPECT_EQ(posted.lines[4], L"Error : could not open \"" + path + L"\"");
    EXPECT_EQ(creator.model, nullptr);
}
