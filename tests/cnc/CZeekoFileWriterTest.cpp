/*
 * Checks the CNC word formatter against fixed texts and the writer's failure path. The formatting
 * test compares whole words from writeWordFormatted and writeWord. The failure test calls write
 * with models it cannot write, then checks the posted message, the untouched target and the folder
 * listing.
 */
#include "cnc/CZeekoFileWriter.h"
#include "cnc/CZeekoModel.h"
#include "cnc/CncTestSupport.h"
#include "foundation/CStringList.h"

#include <gtest/gtest.h>

using cnc_test::PostedLines;
using cnc_test::readBytes;
using cnc_test::TempFolder;

// A word longer than its width is kept whole: -123.456 at width 8 gives the nine characters
// X-123.456. With right false the padding goes after the number, and -0.0004 at three decimals
// keeps its minus sign as -0.000.
TEST(CZeekoFileWriter, WordsArePaddedToTheirWidthAndNeverCut) {
    const struct {
        double value;
        std::size_t width;
        const char* prefix;
        bool right;
        int precision;
        const char* text;
    } cases[] = {
        {0.0, 8, "A", true, 3, "  A0.000"},     {-123.456, 8, "X", true, 3, "X-123.456"},
        {1000.0, 9, "F", true, 3, "F1000.000"}, {0.12, 7, "Z", true, 3, " Z0.120"},
        {300.0, 7, "S", false, 0, "S300   "},   {123456789.0, 7, "S", false, 0, "S123456789"},
        {-0.0004, 8, "B", true, 3, " B-0.000"},
    };
    for (const auto& c : cases) {
        std::string out;
        CZeekoFileWriter::writeWordFormatted(out, c.value, c.width, c.prefix, c.right, c.precision);
        EXPECT_EQ(out, c.text);
    }
    std::string word;
    // writeWord takes a single prefix character and right-aligns a three-decimal value in the
    // width.
    CZeekoFileWriter::writeWord(word, 12.5, 8, 'Y');
    EXPECT_EQ(word, " Y12.500");
}

TEST(CZeekoFileWriter, AFailedWriteIsPostedAndLeavesThePreviousProgram) {
    TempFolder folder;
    const std::wstring target = folder.file("job_rev", "GOOD PROGRAM\r\n");
    CStringList header;
    CStringList trailer;
    CZeekoModel withoutToolPath(L"job");
    CModel plain(L"plain");
    const struct {
        CModel* model;
        std::wstring path;
        const wchar_t* message;
    } cases[] = {
        {&plain, target, L"Error : failure to waite \""},
        {&withoutToolPath, target, L"Error : failure to write \""},
        {&withoutToolPath, folder.file("missing/job_rev"), L"Error : failure to write \""},
    };
    // The writer and the capture are made fresh in each pass, so messages from one case never
    // reach the next. The plain CModel is expected to post a different message text from the two
    // CZeekoModel cases.
    for (const auto& c : cases) {
        PostedLines posted;
        CZeekoFileWriter writer(&header, &trailer, 1000.0);
        EXPECT_FALSE(writer.write(c.model, c.path));
        EXPECT_EQ(posted.lines, (std::vector<std::wstring>{c.message + c.path + L"\""}));
        EXPECT_EQ(readBytes(target), "GOOD PROGRAM\r\n");
        EXPECT_EQ(folder.names(), (std::vector<std::string>{"job_rev"})) << "no temporary file";
    }
    EXPECT_EQ(CZeekoFileWriter(&header, &trailer, 0.0).getFormatName(), L"cnc");
}
