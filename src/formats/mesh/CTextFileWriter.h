#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// The output file of a writer. A write goes to a temporary file beside the target
// (openTemporary) and replaces the target only when every byte reached the disk (commit), so
// a failed or abandoned write never leaves a half-written file in place of a good one.
// Whatever is still open when the holder goes is closed then, and an uncommitted temporary
// file is removed.
class CTextFileWriter {
public:
    CTextFileWriter() = default;
    ~CTextFileWriter();
    CTextFileWriter(const CTextFileWriter&) = delete;
    CTextFileWriter& operator=(const CTextFileWriter&) = delete;

    // Closes what is open, then creates a new temporary file in the target's folder. False
    // when it cannot be created; the target is not touched either way.
    bool openTemporary(const std::wstring& target);
    // Writes the text with every line feed as CR LF, the line end of our text files.
    void put(std::string_view text);
    // Closes the temporary file and renames it onto the target. False, with the temporary
    // file removed and the target as it was, when a write, the close or the rename failed.
    bool commit();
    // Closes and removes the temporary file; the target stays as it was.
    void discard();

    std::FILE* file = nullptr;

private:
    void closeFile();

    std::string temporaryPath_;
    std::string targetPath_;
    bool failed_ = false;
};
