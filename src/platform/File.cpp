/*
 * Opens, closes and measures files named by wide paths, and converts each path to UTF-8 before it
 * reaches stdio, POSIX or std::filesystem. openInputFile checks that the descriptor is a regular
 * file before it wraps it in a stream. closeFile folds the stream's error flag into its result.
 */
#include "platform/File.h"

#include "platform/Console.h"

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {

UniqueFile openFile(const std::wstring& path, const char* mode) {
    std::string stdioMode;
    for (const char* c = mode; *c != '\0'; ++c) {
        if (*c != 't')
            stdioMode += *c;
    }
    // The mode "rt" reaches fopen as "r".
    return UniqueFile(std::fopen(toUtf8(path).c_str(), stdioMode.c_str()));
}

// Opened without blocking, so that a FIFO is seen for what it is before anyone waits on it.
UniqueFile openInputFile(const std::wstring& path) {
    const int descriptor = ::open(toUtf8(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    struct stat status {};
    const int flags = ::fcntl(descriptor, F_GETFL);
    // Non-blocking mode is cleared only after the file is known to be regular, so that later reads
    // block as they normally would.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0 ||
        ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(descriptor);
        return nullptr;
    }
    UniqueFile file(::fdopen(descriptor, "rb"));
    // When fdopen fails, no stream owns the descriptor, so it is closed here.
    if (!file)
        ::close(descriptor);
    return file;
}

bool closeFile(UniqueFile& file) {
    if (!file)
        return false;
    // The error flag must be read before fclose, because the stream is gone afterwards.
    const bool written = std::ferror(file.get()) == 0;
    return std::fclose(file.release()) == 0 && written;
}

bool fileSize(const std::wstring& path, std::uint64_t& size) {
    std::error_code error;
    const std::filesystem::path file(toUtf8(path));
    // The error_code overloads report failure through error instead of throwing.
    if (!std::filesystem::is_regular_file(file, error))
        return false;
    const std::uintmax_t bytes = std::filesystem::file_size(file, error);
    if (error)
        return false;
    size = bytes;
    return true;
}

} // namespace platform
