#pragma once

#include "platform/Console.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// A file in memory, in a folder of the fuzzing process's own under /dev/shm, written over
// with each input, so that a reader costs what it costs in the program. Also silences the
// console for the whole run.
inline std::wstring writeMemoryFile(const std::string& name, const std::uint8_t* data,
                                    std::size_t size) {
    static const std::string folder = [] {
        platform::setConsoleSink([](std::string_view) {});
        const std::string path = "/dev/shm/velmora-fuzz-" + std::to_string(getpid()) + "/";
        mkdir(path.c_str(), 0700);
        return path;
    }();
    const std::string path = folder + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::abort();
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    return std::wstring(path.begin(), path.end());
}
