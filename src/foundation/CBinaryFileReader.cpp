/*
 * Reads binary data front to back from either a regular file or a caller's memory buffer, keeping
 * the position against a size fixed at open so that every read is checked before it consumes
 * anything. Single fields are assembled byte by byte in the reader's byte order by `decodeWord`.
 * Bulk reads copy raw bytes straight into the caller's array and reverse each value only when the
 * file's order differs from the host's. `open` or `openMemory` must come before any read; both
 * first `close` whatever was open. A failed `fread` or seek sets the position to the size, so
 * every later read fails.
 */
#include "foundation/CBinaryFileReader.h"

#include "platform/Console.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <sys/stat.h>

namespace {

// Compared with `order_` in `readValues` to decide whether each value bulk-read must have its
// bytes reversed.
constexpr ByteOrder hostOrder =
    std::endian::native == std::endian::little ? ByteOrder::Little : ByteOrder::Big;

// Byte i lands at significance i in little order and at sizeof(Word)-1-i in big order: bytes 01 02
// give 0x0201 as a little uint16 and 0x0102 as a big one.
template <class Word> Word decodeWord(const unsigned char* bytes, ByteOrder order) {
    Word value = 0;
    for (std::size_t i = 0; i < sizeof(Word); ++i) {
        const std::size_t significance = order == ByteOrder::Little ? i : sizeof(Word) - 1 - i;
        value |= static_cast<Word>(bytes[i]) << (8 * significance);
    }
    return value;
}

// Values read straight into the caller's storage are turned around there when the file's
// order is not the host's, so that a block in host order costs no work per value.
template <class Value> void reverseEach(Value* values, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        unsigned char bytes[sizeof(Value)];
        std::memcpy(bytes, &values[i], sizeof(Value));
        std::reverse(bytes, bytes + sizeof(Value));
        std::memcpy(&values[i], bytes, sizeof(Value));
    }
}

} // namespace

bool CBinaryFileReader::open(const std::wstring& path) {
    close();
    std::FILE* file = std::fopen(platform::toUtf8(path).c_str(), "rb");
    if (file == nullptr)
        return false;
    // The size bounds every later read, so only a file that has one is accepted: a folder
    // or a pipe would otherwise open and then fail in ways the callers cannot tell apart.
    struct stat status {};
    if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) {
        std::fclose(file);
        return false;
    }
    file_ = file;
    size_ = static_cast<std::uint64_t>(status.st_size);
    position_ = 0;
    return true;
}

void CBinaryFileReader::openMemory(const void* data, std::size_t size) {
    close();
    // A null `data` still leaves `memory_` non-null so `isOpen` is true, but with size 0 every
    // read of one or more bytes fails.
    static const unsigned char empty = 0;
    memory_ = data != nullptr ? static_cast<const unsigned char*>(data) : &empty;
    size_ = data != nullptr ? size : 0;
    position_ = 0;
}

void CBinaryFileReader::close() {
    if (file_ != nullptr)
        std::fclose(file_);
    file_ = nullptr;
    memory_ = nullptr;
    size_ = 0;
    position_ = 0;
}

bool CBinaryFileReader::holds(std::uint64_t count, std::uint64_t itemSize) const {
    // The product is tested by division before it is formed: count 2^62 with itemSize 8 exceeds
    // max/8, so it is refused rather than wrapping to a small number. An itemSize of 0 always
    // holds.
    if (itemSize != 0 && count > std::numeric_limits<std::uint64_t>::max() / itemSize)
        return false;
    return count * itemSize <= remaining();
}

bool CBinaryFileReader::readBytes(void* target, std::size_t size) {
    if (!isOpen() || size > remaining())
        return false;
    // A zero-byte read succeeds without touching `target`, even when nothing is left.
    if (size == 0)
        return true;
    if (memory_ != nullptr) {
        std::memcpy(target, memory_ + position_, size);
    } else if (std::fread(target, 1, size, file_) != size) {
        // A read error, or a file cut short while open: nothing further can be trusted.
        position_ = size_;
        return false;
    }
    position_ += size;
    return true;
}

bool CBinaryFileReader::skip(std::uint64_t size) {
    if (!isOpen() || size > remaining())
        return false;
    // A memory reader only moves its position; a file reader must also move the stream, and a
    // failed seek exhausts the reader like a failed read.
    if (file_ != nullptr && fseeko(file_, static_cast<off_t>(size), SEEK_CUR) != 0) {
        position_ = size_;
        return false;
    }
    position_ += size;
    return true;
}

template <class Value>
bool CBinaryFileReader::readValue(Value& value, Value (*decode)(const unsigned char*, ByteOrder)) {
    unsigned char bytes[sizeof(Value)];
    if (!readBytes(bytes, sizeof(bytes)))
        return false;
    // Decodes in `order_` as it is at the time of this read, so `setByteOrder` affects every read
    // made after it.
    value = decode(bytes, order_);
    return true;
}

bool CBinaryFileReader::readInt32(std::int32_t& value) {
    return readValue(value, decodeInt32);
}

bool CBinaryFileReader::readUInt32(std::uint32_t& value) {
    return readValue(value, decodeUInt32);
}

bool CBinaryFileReader::readFloat32(float& value) {
    return readValue(value, decodeFloat32);
}

bool CBinaryFileReader::readFloat64(double& value) {
    return readValue(value, decodeFloat64);
}

template <class Value> bool CBinaryFileReader::readValues(Value* target, std::size_t count) {
    // `holds` rejects a count whose byte total would overflow, so the multiplication passed to
    // `readBytes` cannot wrap.
    if (!holds(count, sizeof(Value)) || !readBytes(target, count * sizeof(Value)))
        return false;
    if (order_ != hostOrder)
        reverseEach(target, count);
    return true;
}

bool CBinaryFileReader::readUInt32s(std::uint32_t* target, std::size_t count) {
    return readValues(target, count);
}

bool CBinaryFileReader::readFloat32s(float* target, std::size_t count) {
    return readValues(target, count);
}

bool CBinaryFileReader::readFloat64s(double* target, std::size_t count) {
    return readValues(target, count);
}

std::uint16_t CBinaryFileReader::decodeUInt16(const unsigned char* bytes, ByteOrder order) {
    return decodeWord<std::uint16_t>(bytes, order);
}

std::uint32_t CBinaryFileReader::decodeUInt32(const unsigned char* bytes, ByteOrder order) {
    return decodeWord<std::uint32_t>(bytes, order);
}

std::int32_t CBinaryFileReader::decodeInt32(const unsigned char* bytes, ByteOrder order) {
    // The bits of the unsigned word are reinterpreted unchanged, so 0xFFFFFFFF becomes -1; the
    // float decoders work the same way.
    return std::bit_cast<std::int32_t>(decodeWord<std::uint32_t>(bytes, order));
}

float CBinaryFileReader::decodeFloat32(const unsigned char* bytes, ByteOrder order) {
    return std::bit_cast<float>(decodeWord<std::uint32_t>(bytes, order));
}

double CBinaryFileReader::decodeFloat64(const unsigned char* bytes, ByteOrder order) {
    return std::bit_cast<double>(decodeWord<std::uint64_t>(bytes, order));
}
