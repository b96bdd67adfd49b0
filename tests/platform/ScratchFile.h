/*
 * A test helper that writes given bytes to a file of its own in the temp folder and removes it
 * when destroyed.
 */
#pragma once

#include "platform/TextCodec.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// A file of given bytes in the temp folder, removed again when the object goes.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& bytes, const std::string& suffix = ".txt") {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("velmora_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + suffix);
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // a test opens the file.
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~ScratchFile() { std::filesystem::remove(path_); }
    // Copying is deleted, so no two objects remove the same file.
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // The path is handed out as wide text, decoded by decodeNarrow.
    std::wstring path() const { return platform::decodeNarrow(path_.string()); }

private:
    std::filesystem::path path_;
};
