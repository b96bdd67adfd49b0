/*
 * Buffers a write in a temporary file and moves it onto the target at commit. openTemporary names
 * and creates the file, put appends text with converted line ends and records any short write in
 * failed_, and commit or discard ends the write. The destructor discards, so a writer dropped
 * before commit leaves the target as it was.
 */
#include "formats/mesh/CTextFileWriter.h"

#include "platform/Console.h"

#include <atomic>
#include <unistd.h>

CTextFileWriter::~CTextFileWriter() {
    discard();
}

void CTextFileWriter::closeFile() {
    if (file != nullptr) {
        std::fclose(file);
        file = nullptr;
    }
}

bool CTextFileWriter::openTemporary(const std::wstring& target) {
    discard();
    // The process id and this atomic counter keep names apart across processes and across writes
    // in one process, e.g. "a.obj.velmora-4242-0.tmp", then "-1.tmp".
    static std::atomic<unsigned> counter{0};
    targetPath_ = platform::toUtf8(target);
    temporaryPath_ = targetPath_ + ".velmora-" + std::to_string(getpid()) + "-" +
                     std::to_string(counter++) + ".tmp";
    // "x": never take over a file that is already there.
    file = std::fopen(temporaryPath_.c_str(), "wbx");
    failed_ = false;
    if (file == nullptr) {
        temporaryPath_.clear();
        return false;
    }
    return true;
}

void CTextFileWriter::put(std::string_view text) {
    if (file == nullptr) {
        failed_ = true;
        return;
    }
    std::size_t start = 0;
    // Each line feed goes out as CR LF, so "a\nb" is written as a, CR, LF, b; text after the last
    // line feed is written as it stands.
    for (std::size_t lf = text.find('\n'); lf != std::string_view::npos;
         lf = text.find('\n', start)) {
        const std::size_t length = lf - start;
        if (std::fwrite(text.data() + start, 1, length, file) != length ||
            std::fwrite("\r\n", 1, 2, file) != 2) {
            failed_ = true;
        }
        start = lf + 1;
    }
    const std::size_t rest = text.size() - start;
    if (rest > 0 && std::fwrite(text.data() + start, 1, rest, file) != rest) {
        failed_ = true;
    }
}

bool CTextFileWriter::commit() {
    if (file == nullptr || temporaryPath_.empty()) {
        return false;
    }
    // The error flag is read before fclose, since the stream cannot be used after it.
    const bool written = !failed_ && std::ferror(file) == 0;
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    if (!written || !closed || std::rename(temporaryPath_.c_str(), targetPath_.c_str()) != 0) {
        discard();
        return false;
    }
    temporaryPath_.clear();
    return true;
}

void CTextFileWriter::discard() {
    closeFile();
    if (!temporaryPath_.empty()) {
        std::remove(temporaryPath_.c_str());
        temporaryPath_.clear();
    }
    failed_ = false;
}
