/*
 * Checks the reader that decodes fixed-width integers and floats from a memory buffer or a file in
 * a chosen byte order. The static decode functions are set against the streaming reads over the
 * same bytes, and the remaining count shows what each read consumed. Reopening the same buffer
 * starts reading from its first byte again. Separate tests cover short reads, the size check that
 * must not overflow, opening by a wide-character path, and paths that must be rejected.
 */
#include "foundation/CBinaryFileReader.h"
#include "support/ScratchFile.h"

#include <bit>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

// Each value is cut down to one char, so a test can spell raw bytes such as 0xFE without escape
// sequences.
std::string bytesOf(std::initializer_list<unsigned> values) {
    std::string bytes;
    for (unsigned value : values)
        bytes += static_cast<char>(value);
    return bytes;
}

// Gives the static decoders an unsigned view of the string's storage, so the pointer is only good
// while the string lives.
const unsigned char* data(const std::string& bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

// Each field type read from the same eight bytes in both byte orders: a decoder that ignores
// the order, or picks the wrong end, gives a different value.
TEST(CBinaryFileReader, DecodesEveryFieldInBothByteOrders) {
    // For the first two bytes, little-endian gives 0xF83F and big-endian gives 0x3FF8. All eight
    // bytes give 0x400000800100F83F and 0x3FF8000180000040 as 64-bit words.
    const std::string bytes = bytesOf({0x3F, 0xF8, 0x00, 0x01, 0x80, 0x00, 0x00, 0x40});
    struct Case {
        ByteOrder order;
        std::uint16_t u16;
        std::uint32_t u32;
        std::int32_t i32;
        // Float results are compared by their bit patterns, so the check is exact whatever value
        // the bits happen to encode.
        std::uint32_t f32Bits;
        std::uint64_t f64Bits;
    };
    const Case cases[] = {
        {ByteOrder::Little, 0xF83F, 0x0100F83Fu, 0x0100F83F, 0x0100F83Fu, 0x400000800100F83Full},
        {ByteOrder::Big, 0x3FF8, 0x3FF80001u, 0x3FF80001, 0x3FF80001u, 0x3FF8000180000040ull},
    };
    for (const Case& c : cases) {
        // Both byte orders run the same assertions, so each failure is labelled with the order
        // under test.
        SCOPED_TRACE(c.order == ByteOrder::Little ? "little" : "big");
        EXPECT_EQ(CBinaryFileReader::decodeUInt16(data(bytes), c.order), c.u16);
        EXPECT_EQ(CBinaryFileReader::decodeUInt32(data(bytes), c.order), c.u32);
        EXPECT_EQ(CBinaryFileReader::decodeInt32(data(bytes), c.order), c.i32);
        EXPECT_EQ(
            std::bit_cast<std::uint32_t>(CBinaryFileReader::decodeFloat32(data(bytes), c.order)),
            c.f32Bits);
        EXPECT_EQ(
            std::bit_cast<std::uint64_t>(CBinaryFileReader::decodeFloat64(data(bytes), c.order)),
            c.f64Bits);

        // The streaming reads must agree with the decoders. Four bytes are read as an integer,
        // then the next four as a float, whose bits must equal the 32-bit word decoded at offset
        // 4.
        CBinaryFileReader reader(c.order);
        reader.openMemory(bytes.data(), bytes.size());
        std::uint32_t u32 = 0;
        float f32 = 0;
        double f64 = 0;
        ASSERT_TRUE(reader.readUInt32(u32));
        ASSERT_TRUE(reader.readFloat32(f32));
        EXPECT_EQ(u32, c.u32);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(f32),
                  CBinaryFileReader::decodeUInt32(data(bytes) + 4, c.order));
        // Opening the buffer again goes back to the start, so the double is read from offset 0 and
        // leaves no bytes behind.
        reader.openMemory(bytes.data(), bytes.size());
        ASSERT_TRUE(reader.readFloat64(f64));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(f64), c.f64Bits);
        EXPECT_EQ(reader.remaining(), 0u);
    }
    // Little-endian FE FF FF FF is 0xFFFFFFFE, which is -2 as a signed 32-bit value, so
    // decodeInt32 must keep the sign.
    EXPECT_EQ(
        CBinaryFileReader::decodeInt32(data(bytesOf({0xFE, 0xFF, 0xFF, 0xFF})), ByteOrder::Little),
        -2);
}

TEST(CBinaryFileReader, ArraysComeInTheReadersByteOrder) {
    // Big-endian 3F 80 00 00 and C0 00 00 00 are the bit patterns of 1.0f and -2.0f. Read as
    // words, the same bytes give 0x3F800000 and 0xC0000000.
    const std::string big = bytesOf({0x3F, 0x80, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00});
    CBinaryFileReader bigReader(ByteOrder::Big);
    bigReader.openMemory(big.data(), big.size());
    float floats[2] = {};
    ASSERT_TRUE(bigReader.readFloat32s(floats, 2));
    EXPECT_EQ(floats[0], 1.0f);
    EXPECT_EQ(floats[1], -2.0f);

    bigReader.openMemory(big.data(), big.size());
    std::uint32_t words[2] = {};
    ASSERT_TRUE(bigReader.readUInt32s(words, 2));
    EXPECT_EQ(words[0], 0x3F800000u);
    EXPECT_EQ(words[1], 0xC0000000u);

    const std::string little =
        bytesOf({0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0x59, 0xC0});
    // A reader built with no byte order reads these bytes as little-endian, giving 1.0 and -100.0.
    CBinaryFileReader littleReader;
    littleReader.openMemory(little.data(), little.size());
    double doubles[2] = {};
    ASSERT_TRUE(littleReader.readFloat64s(doubles, 2));
    EXPECT_EQ(doubles[0], 1.0);
    EXPECT_EQ(doubles[1], -100.0);
}

// A read that asks for more than is left fails whole: nothing is written and nothing is
// consumed, so the bytes that are there can still be read.
TEST(CBinaryFileReader, ShortReadsFailWithoutConsumingOrWriting) {
    const std::string bytes = bytesOf({1, 2, 3, 4, 5, 6, 7});
    struct Case {
        const char* what;
        // Each case returns true if its read succeeded or if it wrote to its target. False
        // therefore means the read failed and left the output alone.
        bool (*read)(CBinaryFileReader&);
    };
    const Case cases[] = {
        {"float64",
         [](CBinaryFileReader& r) {
             double v = 42.0;
             return r.readFloat64(v) || v != 42.0;
         }},
        {"float64s",
         [](CBinaryFileReader& r) {
             std::vector<double> v(2, 42.0);
             // One double needs eight bytes, so even a count of one fails on seven bytes.
             return r.readFloat64s(v.data(), 1) || v[0] != 42.0;
         }},
        {"float32s",
         [](CBinaryFileReader& r) {
             std::vector<float> v(2, 42.0f);
             return r.readFloat32s(v.data(), 2) || v[0] != 42.0f;
         }},
        {"uint32s",
         [](CBinaryFileReader& r) {
             std::vector<std::uint32_t> v(2, 42);
             return r.readUInt32s(v.data(), 2) || v[0] != 42;
         }},
        {"huge count",
         [](CBinaryFileReader& r) {
             std::uint32_t v = 42;
             // A count near half the maximum size_t makes count times four overflow. The read must
             // still fail and must not treat the wrapped size as a small one.
             return r.readUInt32s(&v, std::numeric_limits<std::size_t>::max() / 2) || v != 42;
         }},
        {"bytes",
         [](CBinaryFileReader& r) {
             char v[8] = {};
             return r.readBytes(v, 8) || v[0] != 0;
         }},
        {"skip", [](CBinaryFileReader& r) { return r.skip(8); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBinaryFileReader reader;
        reader.openMemory(bytes.data(), bytes.size());
        EXPECT_FALSE(c.read(reader));
        // After each failure all seven bytes remain. The first four still read as 0x04030201 in
        // the default little-endian order, which shows nothing was consumed.
        EXPECT_EQ(reader.remaining(), 7u);
        std::int32_t value = 0;
        ASSERT_TRUE(reader.readInt32(value));
        EXPECT_EQ(value, 0x04030201);
    }
}

TEST(CBinaryFileReader, HoldsChecksTheProductAgainstTheBytesLeftWithoutOverflow) {
    const std::string bytes(24, '\0');
    CBinaryFileReader reader;
    reader.openMemory(bytes.data(), bytes.size());
    // With 24 bytes left, three eight-byte items fit exactly and four do not. Zero items, or items
    // of size zero, always fit.
    EXPECT_TRUE(reader.holds(3, 8));
    EXPECT_FALSE(reader.holds(4, 8));
    EXPECT_TRUE(reader.holds(0, 8));
    EXPECT_TRUE(reader.holds(std::numeric_limits<std::uint64_t>::max(), 0));
    // 2^61 * 8 wraps to 0 in 64 bits.
    EXPECT_FALSE(reader.holds(std::uint64_t{1} << 61, 8));
    EXPECT_FALSE(reader.holds(std::numeric_limits<std::uint64_t>::max(), 2));
    // After skipping 20 bytes only 4 remain, so one four-byte item fits and one eight-byte item
    // does not.
    ASSERT_TRUE(reader.skip(20));
    EXPECT_EQ(reader.remaining(), 4u);
    EXPECT_TRUE(reader.holds(1, 4));
    EXPECT_FALSE(reader.holds(1, 8));
}

TEST(CBinaryFileReader, ReadsAFileByItsWidePath) {
    // The file name holds non-ASCII characters and a blank, so the file has to be opened by its
    // wide path.
    const ScratchFile file(bytesOf({0x10, 0, 0, 0, 0xAA, 0xBB, 0x20, 0, 0, 0}),
                           L"\u5727\u529b \u00e9.bin");
    CBinaryFileReader reader;
    ASSERT_TRUE(reader.open(file.path()));
    EXPECT_TRUE(reader.isOpen());
    EXPECT_EQ(reader.remaining(), 10u);
    std::int32_t value = 0;
    ASSERT_TRUE(reader.readInt32(value));
    EXPECT_EQ(value, 0x10);
    // Skipping the two bytes AA BB between the integers puts the second read on 0x20.
    ASSERT_TRUE(reader.skip(2));
    ASSERT_TRUE(reader.readInt32(value));
    EXPECT_EQ(value, 0x20);
    EXPECT_EQ(reader.remaining(), 0u);
    // A read at the end fails. After close the reader reports itself closed, and even a skip of
    // zero bytes fails.
    EXPECT_FALSE(reader.readInt32(value));
    reader.close();
    EXPECT_FALSE(reader.isOpen());
    EXPECT_FALSE(reader.skip(0));
}

TEST(CBinaryFileReader, OpensOnlyRegularFilesAndDropsWhatWasOpenBefore) {
    const std::string bytes = bytesOf({1, 2, 3, 4});
    CBinaryFileReader reader;
    reader.openMemory(bytes.data(), bytes.size());
    // The temporary folder exists but is not a regular file, so open must reject it just as it
    // rejects a missing path and an empty path.
    const std::string folder = std::filesystem::temp_directory_path().string();
    const std::wstring rejected[] = {L"/no/such/velmora/file.bin", L"",
                                     std::wstring(folder.begin(), folder.end())};
    for (const std::wstring& path : rejected) {
        // Each rejected open also drops the memory buffer opened earlier, leaving nothing to read.
        EXPECT_FALSE(reader.open(path));
        EXPECT_FALSE(reader.isOpen());
        EXPECT_EQ(reader.remaining(), 0u);
    }
}

} // namespace
