/*
 * Steps through bout records on one shared little-endian reader. open or openMemory starts it,
 * readHeader and readValues are then called in turn for each record until one answers false, and
 * close ends it; the destructor also runs close. Each call reads on from where the last one
 * stopped.
 */
#include "formats/results/CBoutFileReader.h"

#include "formats/results/CBoutHeader.h"
#include "foundation/CPostMessage.h"

#include <algorithm>
#include <cstdint>

CBoutFileReader::~CBoutFileReader() {
    close();
}

bool CBoutFileReader::open(const std::wstring& path) {
    if (!reader_.open(path)) {
        messageSink->println(L"Error : cannot open the file\"" + path + L"\"");
        return false;
    }
    messageSink->println(L"Reading Bout from " + path + L"\"...");
    return true;
}

void CBoutFileReader::openMemory(const void* data, std::size_t size) {
    reader_.openMemory(data, size);
}

bool CBoutFileReader::readHeader(CBoutHeader& header) {
    std::uint32_t length = 0;
    if (!reader_.isOpen() || !reader_.readUInt32(length))
        return false;
    // A length beyond the bytes left is skipped to the end, so the next readHeader finds no length
    // to read and the record loop ends.
    if (!reader_.holds(length, 1)) {
        reader_.skip(reader_.remaining());
        return true;
    }
    unsigned char block[CBoutHeader::size];
    // Only 244 bytes are kept: a 300-byte block keeps 244 and skips 56, and a 100-byte block
    // replaces bytes 0 to 99 only.
    const std::size_t taken = std::min<std::size_t>(length, CBoutHeader::size);
    reader_.readBytes(block, taken);
    reader_.skip(length - taken);
    header.take(block, taken);
    return true;
}

bool CBoutFileReader::readValues(const CBoutHeader& header, CVec<double>* values) {
    if (values == nullptr || !reader_.isOpen())
        return false;
    const std::uint32_t count = header.valueCount();
    if (reader_.holds(count, sizeof(double))) {
        return values->resize(count, 0.0) && reader_.readFloat64s(values->values(), count);
    }
    const std::uint64_t left = reader_.remaining();
    // Only whole doubles are read: with 20 bytes left, 2 values arrive and the last 4 bytes are
    // skipped below.
    const auto arrived = static_cast<std::uint32_t>(left / sizeof(double));
    if (values->resize(arrived, 0.0))
        reader_.readFloat64s(values->values(), arrived);
    reader_.skip(reader_.remaining());
    messageSink->println(L"Error : failure to read. Total data read are ) " +
                         std::to_wstring(left));
    return false;
}

void CBoutFileReader::close() {
    reader_.close();
    messageSink->println(L"Done.");
    messageSink->println(L"");
    messageSink->println(L"");
}
