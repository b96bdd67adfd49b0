/*
 * Checks the messaging pieces: the console sink's four operations and their output, the exception
 * types' texts, the error box hook and the shared constants. post routes one Op to the current
 * messageSink, and ConsoleCapture collects what each case writes.
 */
#include "foundation/CPostConsole.h"
#include "foundation/ErrorMessage.h"
#include "foundation/Information.h"
#include "foundation/MessageException.h"
#include "foundation/SolverTypes.h"
#include "foundation/Tolerance.h"
#include "platform/ErrorBox.h"
#include "support/ConsoleCapture.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

namespace {

enum class Op { Println, Print, Error, Warning };

struct ConsoleCase {
    Op op;
    std::wstring text;
    std::string expected;
};

// Goes through the global sink, so the test covers whatever sink is installed; the next test pins
// that sink to postConsole.
void post(Op op, const std::wstring& text) {
    switch (op) {
    case Op::Println:
        messageSink->println(text);
        break;
    case Op::Print:
        messageSink->print(text);
        break;
    case Op::Error:
        messageSink->error(text);
        break;
    case Op::Warning:
        messageSink->warning(text);
        break;
    }
}

TEST(PostConsole, WritesEachOperationWithItsPrefixAndNeverFormatsTheText) {
    // Formatting sequences appear verbatim. println adds a line feed even after one already there,
    // error and warning add their prefixes and a line feed, and wide text is written as UTF-8
    // bytes.
    const ConsoleCase cases[] = {
        {Op::Println, L"100%s done %d", "100%s done %d\n"},
        {Op::Print, L"100%s done %d", "100%s done %d"},
        {Op::Println, L"ends in a break\n", "ends in a break\n\n"},
        {Op::Println, L"", "\n"},
        {Op::Error, L"", "**** Error: \n"},
        {Op::Warning, L"w", "---- Warning: w\n"},
        {Op::Println, L"\u30c6\u30b9\u30c8", "\xe3\x83\x86\xe3\x82\xb9\xe3\x83\x88\n"},
    };
    for (const ConsoleCase& c : cases) {
        // A fresh capture per case limits each expected text to that case's output.
        ConsoleCapture capture;
        post(c.op, c.text);
        EXPECT_EQ(capture.text(), c.expected);
    }
}

TEST(PostConsole, IsTheSinkFromStaticInitialisationOn) {
    EXPECT_EQ(messageSink, static_cast<CPostMessage*>(&postConsole));
}

TEST(MessageException, CarriesItsTextThroughCopiesAndBaseHandlers) {
    // Without a text, the exception carries its default message.
    EXPECT_EQ(OutOfIndexException().message, L"Out of index");
    EXPECT_EQ(OutOfIndexException(L"Out of Index at CCollection").message,
              L"Out of Index at CCollection");
    const OutOfIndexException original(L"copied");
    const OutOfIndexException copy(original);
    EXPECT_EQ(copy.message, L"copied");

    try {
        throw NullPointerException();
    } catch (const MessageException& e) {
        EXPECT_EQ(e.message, L"Null pointer exception");
    }
}

TEST(ErrorMessage, PassesTextAndCaptionToTheBoxEvenWhenEmpty) {
    std::wstring seenText = L"unset", seenCaption = L"unset";
    // The hook receives what showErrorMessage passes, even an empty caption.
    platform::setErrorBoxHook([&](const std::wstring& text, const std::wstring& caption) {
        seenText = text;
        seenCaption = caption;
    });
    showErrorMessage(L"Unknown model type", L"");
    // The hook is cleared before the checks, so a failing check cannot leave it capturing these
    // locals.
    platform::setErrorBoxHook({});
    EXPECT_EQ(seenText, L"Unknown model type");
    EXPECT_EQ(seenCaption, L"");
}

TEST(SharedConstants, HoldTheFloatPrecisionToleranceAndTheProgramTexts) {
    // The constants are compared bit for bit. The comparisons below place EPS and EPS2 between the
    // two neighbouring values tested on either side.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(EPS), 0x3EB0C6F7A0000000ull);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(EPS2), 0x3D7197997FB06240ull);
    EXPECT_FALSE(9.99999998e-7 < EPS);
    EXPECT_TRUE(9.9999999e-7 < EPS);
    EXPECT_FALSE(9.99999996e-13 < EPS2);
    EXPECT_TRUE(9.9999999e-13 < EPS2);
    EXPECT_EQ(versionText, L"0.865");
    EXPECT_EQ(displayName, L"Tolvi");
    EXPECT_EQ(edgeComponentName, L"/EDGE/");
    EXPECT_STREQ(solverTypeNames[0], "unknown");
    EXPECT_STREQ(solverTypeNames[5], "webtube");
}

} // namespace
