#pragma once

#include "foundation/CPostMessage.h"
#include "foundation/CStringList.h"
#include "platform/Console.h"
#include "support/MeshTestSupport.h"
#include "support/ScratchFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace cnc_test {

// Points the message sink at itself while it lives and keeps every posted line.
class PostedLines : public CPostMessage {
public:
    PostedLines() : previous(messageSink) { messageSink = this; }
    ~PostedLines() { messageSink = previous; }
    PostedLines(const PostedLines&) = delete;
    PostedLines& operator=(const PostedLines&) = delete;

    void println(const std::wstring& text) override { lines.push_back(text); }
    void print(const std::wstring& text) override { lines.push_back(text); }
    void error(const std::wstring& text) override { lines.push_back(text); }
    void warning(const std::wstring& text) override { lines.push_back(text); }

    std::vector<std::wstring> lines;

private:
    CPostMessage* previous;
};

// The lines of a text, each with its line feed, as a project file's lines are loaded.
inline CStringList linesOf(const std::string& text) {
    CStringList list("=");
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        list.push_back(line + "\n");
    }
    return list;
}

// A fresh folder under the temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("velmora-cnc-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The wide path of a file in the folder, written with the bytes when they are given.
    std::wstring file(const std::string& name) const { return wide(path_ / name); }
    std::wstring file(const std::string& name, const std::string& bytes) const {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
        return file(name);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            out.push_back(entry.path().filename().string());
        }
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    static std::wstring wide(const std::filesystem::path& path) {
        const std::string text = path.string();
        return std::wstring(text.begin(), text.end());
    }
    std::filesystem::path path_;
};

inline std::string fixture(const char* name) {
    std::ifstream in(std::string(VELMORA_TEST_DATA) + "/cnc/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using mesh_test::readBytes;
using mesh_test::withoutCr;

} // namespace cnc_test
