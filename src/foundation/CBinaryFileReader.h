#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

enum class ByteOrder { Little, Big };

// The one reader of binary records: a file opened by path or bytes held in memory, read
// front to back. Every field is decoded from its bytes in the reader's byte order, never by
// laying a struct over them. Reads are whole or fail: a read that asks for more bytes than are
// left fails before anything is consumed or written, so a count taken from the file can be
// tested with `holds` before anything is allocated from it.
class CBinaryFileReader {
public:
    explicit CBinaryFileReader(ByteOrder order = ByteOrder::Little) : order_(order) {}
    ~CBinaryFileReader() { close(); }
    CBinaryFileReader(const CBinaryFileReader&) = delete;
    CBinaryFileReader& operator=(const CBinaryFileReader&) = delete;

    // Opens a regular file by its wide path (UTF-8 on disk) for binary reading; whatever was
    // open before is closed first. False, with nothing open, when the path names no regular
    // file or it cannot be read.
    bool open(const std::wstring& path);
    // Reads the given bytes, which the caller keeps alive and unchanged until close; whatever
    // was open before is closed first.
    void openMemory(const void* data, std::size_t size);
    void close();
    bool isOpen() const { return file_ != nullptr || memory_ != nullptr; }
    // For formats whose order is known only once a count has been seen in both orders.
    void setByteOrder(ByteOrder order) { order_ = order; }

    std::uint64_t remaining() const { return size_ - position_; }
    // True when count items of itemSize bytes each are still to be read; a product that does
    // not fit 64 bits is never held.
    bool holds(std::uint64_t count, std::uint64_t itemSize) const;

    bool readBytes(void* target, std::size_t size);
    bool skip(std::uint64_t size);
    bool readInt32(std::int32_t& value);
    bool readUInt32(std::uint32_t& value);
    bool readFloat32(float& value);
    bool readFloat64(double& value);
    bool readUInt32s(std::uint32_t* target, std::size_t count);
    bool readFloat32s(float* target, std::size_t count);
    bool readFloat64s(double* target, std::size_t count);

    // Decoding of a field inside a record image already in memory, by its offset.
    static std::uint16_t decodeUInt16(const unsigned char* bytes, ByteOrder order);
    static std::uint32_t decodeUInt32(const unsigned char* bytes, ByteOrder order);
    static std::int32_t decodeInt32(const unsigned char* bytes, ByteOrder order);
    static float decodeFloat32(const unsigned char* bytes, ByteOrder order);
    static double decodeFloat64(const unsigned char* bytes, ByteOrder order);

private:
    template <class Value>
    bool readValue(Value& value, Value (*decode)(const unsigned char*, ByteOrder));
    template <class Value> bool readValues(Value* target, std::size_t count);

    ByteOrder order_;
    std::FILE* file_ = nullptr;
    const unsigned char* memory_ = nullptr;
    std::uint64_t size_ = 0;
    std::uint64_t position_ = 0;
};
