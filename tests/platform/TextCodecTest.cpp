#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCodec, DecodesUtf8WhenValidAndCodePage932Otherwise) {
    struct Case {
        std::string bytes;
        std::wstring expected;
    };
    const Case cases[] = {
        {"plain ascii \\ ~", L"plain ascii \\ ~"},
        {"\x83\x65\x83\x58\x83\x67", L"\u30c6\u30b9\u30c8"},             // CP932 "テスト"
        {"\xe3\x83\x86\xe3\x82\xb9\xe3\x83\x88", L"\u30c6\u30b9\u30c8"}, // UTF-8 "テスト"
        {"a\xb1z", L"a\uff71z"},                                         // half-width katakana
        {"\xed\xa0\x80", L"\u605d\ufffd"}, // an encoded surrogate is no UTF-8: read as CP932
        {"x\x80y", L"x\ufffdy"},           // no CP932 byte: marked, the rest kept
        {"ab\x83", L"ab\ufffd"},           // a lead byte cut off by the end
        {std::string("ab\0cd", 5), L"ab"}, // C text ends at its zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::decodeNarrow(c.bytes), c.expected) << c.bytes;
}

TEST(TextCodec, DecodingStopsAtTheCharacterLimit) {
    EXPECT_EQ(platform::decodeNarrow(std::string(5000, 'a'), 4096), std::wstring(4096, L'a'));
    EXPECT_EQ(platform::decodeNarrow("\x83\x65\x83\x58\x83\x67", 2), L"\u30c6\u30b9");
    EXPECT_EQ(platform::decodeNarrow("\xe3\x83\x86\xe3\x82\xb9", 1), L"\u30c6");
}

// A field that cuts a longer name keeps its whole leading letters, read as the whole name reads.
TEST(TextCodec, DecodesTheLeadingLettersThatAreWholeWithinALimit) {
    const std::string utf8 = "\xe9\x83\xa8\xe5\x93\x81\xef\xbc\x92"; // "部品２"
    const std::string cp932 = "\x95\x94\x95\x69\x82\x51";
    const struct {
        std::string bytes;
        std::size_t maxBytes;
        std::wstring expected;
    } cases[] = {
        {utf8 + utf8, 8, L"\u90e8\u54c1"},
        {utf8 + utf8, 9, L"\u90e8\u54c1\uff12"},
        {utf8 + utf8, 1, L""},
        {cp932 + cp932, 5, L"\u90e8\u54c1"},
        {cp932 + cp932, 12, L"\u90e8\u54c1\uff12\u90e8\u54c1\uff12"},
        {"a\xb1\x95\x94", 3, L"a\uff71"}, // a single-byte katakana, then a cut double byte
        // The first two bytes alone would be UTF-8 for U+00B1; the whole is code page 932.
        {"\xc2\xb1\x95\x94", 2, L"\uff82\uff71"},
        {"ab\x83", 3, L"ab\ufffd"}, // within the limit: as the whole reads
        {std::string("ab\0cd", 5), 4, L"ab"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::decodeNarrowLeading(c.bytes, c.maxBytes), c.expected)
            << c.bytes << " in " << c.maxBytes;
    }
}

TEST(TextCodec, EncodesCodePage932UpToTheFirstCharacterWithoutAForm) {
    EXPECT_EQ(platform::encodeCp932(L"\u30c6\u30b9\u30c8"), "\x83\x65\x83\x58\x83\x67");
    EXPECT_EQ(platform::encodeCp932(L"ab\u20ac\u30c6"), "ab"); // the euro sign has no form
    EXPECT_EQ(platform::encodeCp932(std::wstring(L"a\0b", 3)), std::string("a\0b", 3));
    EXPECT_EQ(platform::encodeCp932(std::wstring(1, static_cast<wchar_t>(0xD800))), "");
    EXPECT_EQ(platform::encodeCp932(L""), "");
}

TEST(TextCodec, EncodesNarrowTextThatDecodesBackWhole) {
    const struct {
        std::wstring text;
        std::string bytes;
    } cases[] = {
        {L"plate 1", "plate 1"},
        {L"\u90e8\u54c1\uff12", "\x95\x94\x95\x69\x82\x51"}, // code page 932, as ever
        {L"Rohr_\u00e4u\u00dfen", "Rohr_\xc3\xa4u\xc3\x9f"
                                  "en"}, // letters it lacks: UTF-8
        {L"\u30c6\u20ac", "\xe3\x83\x86\xe2\x82\xac"},
        // Two half-width katakana are 0xC2 0xB1 in code page 932: valid UTF-8 for U+00B1.
        {L"\uff82\uff71", "\xef\xbe\x82\xef\xbd\xb1"},
        {L"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::encodeNarrow(c.text), c.bytes);
        EXPECT_EQ(platform::decodeNarrow(c.bytes), c.text);
    }
}

} // namespace

TEST(TextCodec, DecodesUtf16LittleEndianUpToAZeroOrTheFieldWidth) {
    // "a", U+5727, the pair for U+1F600, a lone high surrogate, then a zero unit.
    const unsigned char units[] = {'a',  0,    0x27, 0x57, 0x3D, 0xD8, 0x00, 0xDE,
                                   0x3D, 0xD8, 'b',  0,    0,    0,    'c',  0};
    EXPECT_EQ(platform::decodeUtf16Le(units, 8),
              std::wstring(L"a\u5727\U0001F600") + static_cast<wchar_t>(0xD83D) + L"b");
    // A field without a zero ends at its width, also inside a pair.
    EXPECT_EQ(platform::decodeUtf16Le(units, 3),
              std::wstring(L"a\u5727") + static_cast<wchar_t>(0xD83D));
}
