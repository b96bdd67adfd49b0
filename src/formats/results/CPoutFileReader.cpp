#include "formats/results/CPoutFileReader.h"

#include "foundation/CPostMessage.h"

#include <algorithm>
#include <cstdint>
#include <iconv.h>
#include <limits>

namespace {

constexpr std::size_t nameSize = 64;

// Converts with a handle opened once; false when the text is not valid in its encoding.
bool convertName(iconv_t handle, const char* text, std::size_t length, std::wstring& name) {
    if (handle == reinterpret_cast<iconv_t>(-1))
        return false;
    iconv(handle, nullptr, nullptr, nullptr, nullptr);
    // Neither UTF-8 nor code page 932 makes more than one character of a byte.
    std::wstring converted(length, L'\0');
    char* in = const_cast<char*>(text);
    std::size_t inLeft = length;
    char* out = reinterpret_cast<char*>(converted.data());
    std::size_t outLeft = converted.size() * sizeof(wchar_t);
    if (iconv(handle, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1))
        return false;
    converted.resize(converted.size() - outLeft / sizeof(wchar_t));
    name = std::move(converted);
    return true;
}

// Block names are UTF-8 when valid as such, and otherwise the Japanese code page they were
// written in; bytes valid in neither are kept one character each rather than losing the name.
std::wstring nameToWide(const unsigned char* bytes) {
    static const iconv_t fromUtf8 = iconv_open("WCHAR_T", "UTF-8");
    static const iconv_t fromCp932 = iconv_open("WCHAR_T", "CP932");
    const std::size_t length = std::find(bytes, bytes + nameSize, 0) - bytes;
    const char* text = reinterpret_cast<const char*>(bytes);
    std::wstring name;
    if (convertName(fromUtf8, text, length, name) || convertName(fromCp932, text, length, name))
        return name;
    return std::wstring(bytes, bytes + length);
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
// grid's 32-bit counts, and the values must all be in the file before storage is made for them.
bool CPoutFileReader::readBlockHeader(CPoutHeader& header, std::size_t& valueCount) {
    if (!readHeader(header) || header.columns < 1 || header.rows < 1)
        return false;
    const std::uint64_t count =
        static_cast<std::uint64_t>(header.columns) * static_cast<std::uint64_t>(header.rows);
    if (count > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) ||
        !reader_.holds(count, sizeof(double)))
        return false;
    valueCount = static_cast<std::size_t>(count);
    return true;
}

void CPoutFileReader::close() {
    const bool closesFile = fileOpen_;
    reader_.close();
    fileOpen_ = false;
    if (closesFile && messageSink != nullptr && verbose_)
        messageSink->println(L"Done.");
}
