#include "platform/File.h"

#include "platform/Console.h"

#include <filesystem>
#include <system_error>

namespace platform {

UniqueFile openFile(const std::wstring& path, const char* mode) {
    std::string stdioMode;
    for (const char* c = mode; *c != '\0'; ++c) {
        if (*c != 't')
            stdioMode += *c;
    }
    return UniqueFile(std::fopen(toUtf8(path).c_str(), stdioMode.c_str()));
}

bool closeFile(UniqueFile& file) {
    if (!file)
        return false;
    const bool written = std::ferror(file.get()) == 0;
    return std::fclose(file.release()) == 0 && written;
}

bool fileSize(const std::wstring& path, std::uint64_t& size) {
    std::error_code error;
    const std::filesystem::path file(toUtf8(path));
    if (!std::filesystem::is_regular_file(file, error))
        return false;
    const std::uintmax_t bytes = std::filesystem::file_size(file, error);
    if (error)
        return false;
    size = bytes;
    return true;
}

} // namespace platform
