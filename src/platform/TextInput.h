#pragma once

#include "platform/File.h"

#include <cstddef>
#include <memory>
#include <string>

namespace platform {

// The line source under every text reader. It reads the file in large blocks and hands out
// one line at a time with its line feed. LF and CR LF line ends give the same lines: a CR
// directly before an LF is dropped, any other CR is kept as data. A UTF-8 byte-order mark at
// the start of the file is no part of its first line.
class TextInput {
public:
    static constexpr std::size_t noLimit = 0;

    // Opens the file by its wide path; any file open before is closed first.
    bool open(const std::wstring& path);
    void close();
    bool isOpen() const { return file_ != nullptr; }

    // Back to the first byte of the file. False when no file is open or it cannot seek
    // (a pipe can be read once, from its start).
    bool rewind();

    // The next line into out, ending in its line feed unless it is the last line of a file
    // that does not end in one. A line longer than maxLength characters (line feed included)
    // is handed out in pieces of maxLength characters; noLimit hands every line out whole.
    // False, with out empty, at the end of the file; read errors count as the end.
    bool readLine(std::string& out, std::size_t maxLength = noLimit);
    // The lines handed out since the file was opened or rewound (each piece of a long line
    // counts as one): the number of the line last handed out. Every text reader takes its
    // line numbers from here.
    std::size_t linesRead() const { return linesRead_; }

private:
    bool fill();
    bool readPiece(std::string& out, std::size_t maxLength);
    void forgetBlock();

    UniqueFile file_;
    // Sized to the file up to one full block and left uninitialised, so that opening a small
    // file costs no more than the file.
    std::unique_ptr<char[]> buffer_;
    std::size_t bufferCapacity_ = 0;
    std::size_t blockSize_ = 0;
    std::size_t begin_ = 0;           // next unread byte in buffer_
    std::size_t end_ = 0;             // end of the valid bytes in buffer_
    bool heldCarriageReturn_ = false; // a CR that ended the last block, waiting for its LF
    bool atEnd_ = false;
    bool started_ = false; // a block has been read since open or rewind
    std::size_t linesRead_ = 0;
};

} // namespace platform
