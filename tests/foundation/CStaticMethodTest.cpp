/*
 * Checks the staticMethod helper object. It covers trimming, case folding, quote and separator
 * cutting, integer and double parsing, number printing, code page 932 conversion and path
 * splitting, in both narrow and wide forms where both exist. Most tests are tables of input and
 * expected output. Where a call fails, the test also checks what was left in the output argument.
 */
#include "foundation/StringHelper.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(CStaticMethod, TrimRemovesOnlyBlanksTabsAndLineEnds) {
    // Only blank, tab, CR and LF are trimmed from each end. Form feed, vertical tab, an embedded
    // NUL and byte 0xA0 all stay.
    const std::pair<std::string, std::string> cases[] = {
        {" \t\r\n", ""},
        {"", ""},
        {"\n", ""},
        {"  a b\r\n", "a b"},
        {"\fx\xa0", "\fx\xa0"}, // form feed and non-breaking space stay
        {std::string("\0a\v", 3), std::string("\0a\v", 3)},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(staticMethod.trim(text), expected);
    // The wide trim keeps an ideographic space, whether it is at the start or in the middle of the
    // text.
    EXPECT_EQ(staticMethod.trim(std::wstring(L" \u3000x \t")), L"\u3000x");
}

TEST(CStaticMethod, TrimPaddingRemovesOnlyTrailingBlanksAndZeros) {
    // Only the right end is cut, and only blanks and NULs are removed there. A tab sitting before
    // them stays, and so do leading blanks.
    const std::pair<std::wstring, std::wstring> cases[] = {
        {std::wstring(L"Volume  \0 \0", 11), L"Volume"},
        {L"  two words \t ", L"  two words \t"},
        {std::wstring(L" \0 ", 3), L""},
        {L"x\u3000", L"x\u3000"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(staticMethod.trimPadding(text), expected);
}

TEST(CStaticMethod, ToLowerChangesOnlyAsciiCapitals) {
    // Only A to Z are lowered. '[' and '@', the ASCII neighbours of those letters, stay as they
    // are, and so does byte 0xC4.
    EXPECT_EQ(staticMethod.toLower(std::string("AbZ[@\xc4")), "abz[@\xc4");
    // The second byte of a double-byte character is lowered too.
    EXPECT_EQ(staticMethod.toLower(std::string("\x83\x41")), "\x83\x61");
    EXPECT_EQ(staticMethod.toLower(std::wstring(L"AZ\u00c4\u0391")), L"az\u00c4\u0391");
}

TEST(CStaticMethod, UnquoteTakesTheTextBetweenTheFirstTwoQuotes) {
    // With no quote the whole text comes back. With one quote, everything after it comes back.
    // With two or more, only the text between the first two comes back, inner blanks kept.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"}, {"a\"bc", "bc"},     {"abc\"", ""},
        {"\"\"x", ""},      {"x\"a\"b\"c", "a"}, {" \" a \" ", " a "},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(staticMethod.unquote(text), expected) << text;
}

TEST(CStaticMethod, SplitAndBetweenCutAtTheFirstSeparator) {
    struct Case {
        std::string text, before, after;
        bool found;
    };
    // split cuts at the first separator only. When there is none it returns false, puts the whole
    // text in before, and leaves after as it was.
    const Case cases[] = {
        {"a=b=c", "a", "b=c", true},
        {"=x", "", "x", true},
        {"a=", "a", "", true},
        {"novalue", "novalue", "previous", false},
    };
    for (const Case& c : cases) {
        std::string before, after = "previous";
        EXPECT_EQ(staticMethod.split(c.text, "=", before, after), c.found);
        EXPECT_EQ(before, c.before);
        EXPECT_EQ(after, c.after);
    }
    std::wstring before, after;
    EXPECT_TRUE(staticMethod.split(std::wstring(L"k,v"), std::wstring(L","), before, after));
    EXPECT_EQ(before + L"|" + after, L"k|v");

    // between takes the text after the first opening mark, up to the next closing mark. With no
    // closing mark it returns false but still gives what follows the opening mark. With no opening
    // mark it returns false and gives an empty string.
    const std::tuple<std::string, std::string, bool> betweens[] = {
        {"width(3)", "3", true},
        {"a)b(c)", "c", true},
        {"width(3", "3", false},
        {"width", "", false},
    };
    for (const auto& [text, expected, found] : betweens) {
        std::string out = "previous";
        EXPECT_EQ(staticMethod.between(text, "(", ")", out), found) << text;
        EXPECT_EQ(out, expected) << text;
    }
}

TEST(CStaticMethod, IntegerConversions) {
    EXPECT_EQ(staticMethod.parseUInt(nullptr), 0u);
    // parseUInt skips non-digit bytes before the first digit and stops at the first non-digit
    // after it. So "-12" gives 12, "12ab34" gives 12, and 4294967296, which is 2^32, comes back as
    // 0.
    const std::pair<const char*, std::uint32_t> uints[] = {
        {"", 0},
        {"-12", 12},
        {"12ab34", 12},
        {"4294967296", 0},
        {"\xb1"
         "7",
         7},
        {"x", 0},
    };
    for (const auto& [text, expected] : uints)
        EXPECT_EQ(staticMethod.parseUInt(text), expected) << text;

    // hexToInt skips leading blanks, takes an optional 0x or 0X, and stops at the first character
    // that is not hex. The 32-bit result is read as signed, so FFFFFFFF gives -1.
    const std::pair<const char*, std::int32_t> hexes[] = {
        {"ff", 255}, {"0x1A", 26}, {"FFFFFFFF", -1}, {"zz", 0}, {"  0X7f,", 127}, {"0xg", 0},
    };
    for (const auto& [text, expected] : hexes)
        EXPECT_EQ(staticMethod.hexToInt(text), expected) << text;

    // When a value is outside the int32 range, strToLong returns false and sets the nearest limit.
    // "0x10" is read as decimal 0 and still counts as success.
    const std::tuple<std::string, std::int32_t, bool> longs[] = {
        {"2147483648", 2147483647, false},
        {"-2147483649", -2147483647 - 1, false},
        {"-2147483648", -2147483647 - 1, true},
        {"0x10", 0, true},
        {" 42 ", 42, true},
    };
    for (const auto& [text, expected, ok] : longs) {
        std::int32_t out = -7;
        EXPECT_EQ(staticMethod.strToLong(text, out), ok) << text;
        EXPECT_EQ(out, expected) << text;
    }

    EXPECT_EQ(staticMethod.intToString(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(staticMethod.intToString(0), "0");
    EXPECT_EQ(staticMethod.intToWString(-45), L"-45");
}

TEST(CStaticMethod, StrToDoubleFailsOnlyOnARangeError) {
    // Text that is no number gives 0 and succeeds, and so do "inf" and a hex float. Only 1e999,
    // which sets HUGE_VAL, fails.
    const std::tuple<std::string, double, bool> cases[] = {
        {"abc", 0.0, true},   {"2.5xyz", 2.5, true}, {"1e999", HUGE_VAL, false},
        {"1.25", 1.25, true}, {"inf", 0.0, true},    {"0x1p3", 0.0, true},
    };
    for (const auto& [text, expected, ok] : cases) {
        double out = -7.0;
        EXPECT_EQ(staticMethod.strToDouble(text, out), ok) << text;
        EXPECT_EQ(out, expected) << text;
    }
}

TEST(CStaticMethod, UintToWStringSharesOneBufferBetweenCalls) {
    EXPECT_STREQ(staticMethod.uintToWString(0), L"0");
    EXPECT_STREQ(staticMethod.uintToWString(4294967295u), L"4294967295");
    const wchar_t* first = staticMethod.uintToWString(12);
    CStaticMethod other;
    other.uintToWString(345);
    EXPECT_STREQ(first, L"45"); // the kept pointer now reads the second number
}

TEST(CStaticMethod, ConvertsBetweenCodePage932AndWideText) {
    EXPECT_EQ(staticMethod.multiByteToWide("\x83\x65\x83\x58\x83\x67"), L"\u30c6\u30b9\u30c8");
    EXPECT_EQ(staticMethod.multiByteToWide("\xe3\x83\x86"), L"\u30c6");
    // The wide result is capped at 4096 characters, so 5000 input bytes give 4096.
    EXPECT_EQ(staticMethod.multiByteToWide(std::string(5000, 'a').c_str()),
              std::wstring(4096, L'a'));
    EXPECT_EQ(staticMethod.wideToMultiByte(L"\u30c6\u30b9\u30c8"), "\x83\x65\x83\x58\x83\x67");
    // In the second case the conversion stops at the third character and keeps only the first two.
    EXPECT_EQ(staticMethod.wideToMultiByte(L"\u30c6\u30b9\u20ac\u30c8"), "\x83\x65\x83\x58");
}

TEST(CStaticMethod, PathsSplitAtEitherSeparatorAndFindTheExtensionInTheFileNameOnly) {
    struct Case {
        std::wstring path, folder, title, ext;
    };
    // Slashes and backslashes both end a folder. The extension comes from the file name only, so a
    // point in a folder name is ignored. With no point in the file name, the title is the whole
    // path, and a name that ends in a point gives an empty extension.
    const Case cases[] = {
        {L"C:\\data\\model.nas", L"C:\\data\\", L"model", L"nas"},
        {L"model.nas", L"", L"model", L"nas"},
        {L"C:\\data\\archive.tar.gz", L"C:\\data\\", L"archive.tar", L"gz"},
        {L"C:\\data\\model", L"C:\\data\\", L"C:\\data\\model", L""},
        {L"C:\\data\\model.", L"C:\\data\\", L"model", L""},
        {L".cond", L"", L".cond", L"cond"},
        {L"C:\\data.old\\model", L"C:\\data.old\\", L"model", L""},
        {L"C:/data/model.nas", L"C:/data/", L"model", L"nas"},
        {L"/home/u/v1.2/mesh", L"/home/u/v1.2/", L"mesh", L""},
        {L"/home/u\\mixed.stl", L"/home/u\\", L"mixed", L"stl"},
        {L"C:\\data\\MODEL.NAS", L"C:\\data\\", L"MODEL", L"NAS"},
        {L"C:\\data\\.cond", L"C:\\data\\", L"", L"cond"},
        {L"C:\\", L"C:\\", L"C:\\", L""},
        {L"", L"", L"", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(staticMethod.getFolder(c.path), c.folder) << c.path;
        EXPECT_EQ(staticMethod.getFileTitle(c.path), c.title) << c.path;
        EXPECT_EQ(staticMethod.getFileExt(c.path), c.ext) << c.path;
    }
}

} // namespace
