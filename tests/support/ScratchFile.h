#pragma once

#include "platform/Console.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

// A file in the temporary folder holding the given bytes while it lives. The wide path is the
// one a reader is given; the name part may hold any characters (UTF-8 on disk).
class ScratchFile {
public:
    ScratchFile(const std::string& bytes, const std::wstring& name = L"scratch.txt") {
        static std::atomic<int> counter{0};
        const std::string folder = std::filesystem::temp_directory_path().string();
        path_ = std::wstring(folder.begin(), folder.end()) + L"/velmora-" +
                std::to_wstring(getpid()) + L"-" + std::to_wstring(counter++) + L"-" + name;
        if (std::FILE* file = std::fopen(utf8Path().c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
    }
    ~ScratchFile() { std::remove(utf8Path().c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::wstring& path() const { return path_; }
    // The name without its folder, as a file that refers to this one, or a name made from it,
    // gives it.
    std::wstring name() const { return path_.substr(path_.rfind(L'/') + 1); }
    std::string utf8Path() const { return platform::toUtf8(path_); }

private:
    std::wstring path_;
};
