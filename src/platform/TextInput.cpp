#include "platform/TextInput.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <sys/stat.h>

namespace platform {

namespace {

constexpr std::size_t maxBlockSize = 1 << 20;
constexpr std::size_t minBlockSize = 4096;

// Editors on Windows put the UTF-8 byte-order mark in front of a file's first line; it is no
// part of the data, and left in place it would spoil the first keyword or number.
constexpr char byteOrderMark[] = "\xEF\xBB\xBF";
constexpr std::size_t byteOrderMarkSize = sizeof byteOrderMark - 1;

// A file is read in blocks no larger than itself; one whose size cannot be had, in full
// blocks.
std::size_t blockSizeFor(std::FILE* file) {
    struct stat status {};
    if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode))
        return maxBlockSize;
    const auto size = static_cast<std::uint64_t>(status.st_size);
    return static_cast<std::size_t>(std::clamp<std::uint64_t>(size, minBlockSize, maxBlockSize));
}

// Drops every CR that directly precedes an LF inside data[0, size); returns the new size.
std::size_t dropCarriageReturns(char* data, std::size_t size) {
    char* cr = static_cast<char*>(std::memchr(data, '\r', size));
    if (cr == nullptr)
        return size;
    char* write = cr;
    const char* read = cr;
    const char* const end = data + size;
    while (read < end) {
        const char* next = static_cast<const char*>(std::memchr(read + 1, '\r', end - read - 1));
        const char* stop = next != nullptr ? next : end;
        // read points at a CR: keep it unless an LF follows.
        if (read + 1 < end && read[1] == '\n')
            ++read;
        std::memmove(write, read, stop - read);
        write += stop - read;
        read = stop;
    }
    return write - data;
}

} // namespace

void TextInput::forgetBlock() {
    begin_ = end_ = 0;
    linesRead_ = 0;
    heldCarriageReturn_ = false;
    atEnd_ = false;
    started_ = false;
}

bool TextInput::open(const std::wstring& path) {
    close();
    file_ = openInputFile(path);
    if (!file_)
        return false;
    blockSize_ = blockSizeFor(file_.get());
    if (bufferCapacity_ < blockSize_ + 1) {
        buffer_.reset(new char[blockSize_ + 1]);
        bufferCapacity_ = blockSize_ + 1;
    }
    return true;
}

void TextInput::close() {
    file_.reset();
    forgetBlock();
}

bool TextInput::rewind() {
    if (!file_)
        return false;
    if (started_ && std::fseek(file_.get(), 0, SEEK_SET) != 0)
        return false;
    std::clearerr(file_.get());
    forgetBlock();
    return true;
}

// Reads the next block. A CR at the very end of a block is held back until the next block
// shows whether an LF follows it, so a CR LF pair split by the block boundary is still one
// line end. The first block drops a byte-order mark.
bool TextInput::fill() {
    begin_ = end_ = 0;
    if (atEnd_ || !file_)
        return false;
    const bool first = !started_;
    started_ = true;
    std::size_t size = 0;
    if (heldCarriageReturn_) {
        buffer_[size++] = '\r';
        heldCarriageReturn_ = false;
    }
    const std::size_t read = std::fread(buffer_.get() + size, 1, blockSize_, file_.get());
    size += read;
    if (read < blockSize_) {
        atEnd_ = true;
    } else if (buffer_[size - 1] == '\r') {
        heldCarriageReturn_ = true;
        --size;
    }
    end_ = dropCarriageReturns(buffer_.get(), size);
    if (first && end_ >= byteOrderMarkSize &&
        std::memcmp(buffer_.get(), byteOrderMark, byteOrderMarkSize) == 0)
        begin_ = byteOrderMarkSize;
    return end_ > begin_;
}

bool TextInput::readLine(std::string& out, std::size_t maxLength) {
    if (!readPiece(out, maxLength))
        return false;
    ++linesRead_;
    return true;
}

bool TextInput::readPiece(std::string& out, std::size_t maxLength) {
    out.clear();
    for (;;) {
        if (begin_ == end_ && !fill())
            return !out.empty();
        const char* start = buffer_.get() + begin_;
        std::size_t scan = end_ - begin_;
        if (maxLength != noLimit)
            scan = std::min(scan, maxLength - out.size());
        const char* lineFeed = static_cast<const char*>(std::memchr(start, '\n', scan));
        if (lineFeed != nullptr) {
            const std::size_t length = lineFeed - start + 1;
            out.append(start, length);
            begin_ += length;
            return true;
        }
        out.append(start, scan);
        begin_ += scan;
        if (maxLength != noLimit && out.size() == maxLength)
            return true;
    }
}

} // namespace platform
