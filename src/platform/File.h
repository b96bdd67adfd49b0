#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace platform {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// Opens a file by its wide path, stored on disk as UTF-8. The mode is a C stdio mode; the
// Windows text-mode letter 't' is accepted and dropped, since line ends are handled by the
// readers (TextInput) and writers themselves. Null when the file cannot be opened.
UniqueFile openFile(const std::wstring& path, const char* mode);

// Opens a regular file for reading in binary mode; null for a path that is missing,
// unreadable or not a regular file. A directory opens and then reads as nothing, and a FIFO
// would block the open until a writer came: neither is a model file.
UniqueFile openInputFile(const std::wstring& path);

// Closes the file and tells whether every write reached it: false after a write error or a
// failed close (a full disk shows only there). The file is closed either way.
bool closeFile(UniqueFile& file);

// The size in bytes of the regular file at the wide path; false when there is none.
bool fileSize(const std::wstring& path, std::uint64_t& size);

} // namespace platform
