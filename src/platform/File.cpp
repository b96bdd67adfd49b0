#include "platform/File.h"

#include "platform/Console.h"

namespace platform {

UniqueFile openFile(const std::wstring& path, const char* mode) {
    std::string stdioMode;
    for (const char* c = mode; *c != '\0'; ++c) {
        if (*c != 't')
            stdioMode += *c;
    }
    return UniqueFile(std::fopen(toUtf8(path).c_str(), stdioMode.c_str()));
}

} // namespace platform
