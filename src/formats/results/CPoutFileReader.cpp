#include "formats/results/CPoutFileReader.h"

#include "foundation/CPostMessage.h"
#include "foundation/CStaticMethod.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr std::size_t nameSize = 64;

// Block names are C text: UTF-8 when valid as such, else the Japanese code page they
// were written in. A name that fills the whole field has no terminating zero; blanks that
// pad it are no part of it.
std::wstring nameToWide(const unsigned char* bytes) {
    const std::size_t length = std::find(bytes, bytes + nameSize, 0) - bytes;
    return CStaticMethod::trimPadding(
        platform::decodeNarrow(std::string_view(reinterpret_cast<const char*>(bytes), length)));
}

} // namespace

bool CPoutFileReader::open(const std::wstring& path) {
    fileOpen_ = reader_.open(path);
    if (!fileOpen_) {
        if (messageSink != nullptr)
            messageSink->println(L"Error : cannot open the file\"" + path + L"\"");
        return false;
    }
    if (messageSink != nullptr && verbose_)
        messageSink->print(L"Reading Pout from \"" + path + L"\"...");
    return true;
}

bool CPoutFileReader::openSilently(const std::wstring& path) {
    verbose_ = false;
    fileOpen_ = reader_.open(path);
    return fileOpen_;
}

void CPoutFileReader::openMemory(const void* data, std::size_t size) {
    reader_.openMemory(data, size);
    fileOpen_ = false;
}

bool CPoutFileReader::readHeader(CPoutHeader& header) {
    unsigned char name[nameSize];
    if (!reader_.readBytes(name, sizeof(name)))
        return false;
    header.name = nameToWide(name);
    return reader_.readFloat64(header.width) && reader_.readFloat64(header.height) &&
           reader_.readInt32(header.columns) && reader_.readInt32(header.rows);
}

// The counts come from the file: a grid needs at least one value, its size must fit the
// grid's 32-bit counts, and the values must all be in the file before storage is made for them,
// unless they would take no more than shortLimit bytes (a file cut short while its last block
// was written).
CPoutFileReader::Header CPoutFileReader::readBlockHeader(CPoutHeader& header,
                                                         std::size_t& valueCount,
                                                         std::uint64_t shortLimit) {
    if (reader_.remaining() == 0)
        return Header::end;
    if (!readHeader(header))
        return Header::cutShort;
    if (header.columns < 1 || header.rows < 1)
        return Header::badCounts;
    const std::uint64_t count =
        static_cast<std::uint64_t>(header.columns) * static_cast<std::uint64_t>(header.rows);
    if (count > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) ||
        (!reader_.holds(count, sizeof(double)) && count * sizeof(double) > shortLimit))
        return Header::beyondFile;
    valueCount = static_cast<std::size_t>(count);
    return Header::whole;
}

void CPoutFileReader::close() {
    const bool closesFile = fileOpen_;
    reader_.close();
    fileOpen_ = false;
    if (closesFile && messageSink != nullptr && verbose_)
        messageSink->println(L"Done.");
}
