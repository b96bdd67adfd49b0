#pragma once

#include "foundation/CPostMessage.h"
#include "foundation/CStringList.h"
#include "platform/Console.h"
#include "support/ScratchFile.h"

#include <fstream>
#include <sstream>
#include <string>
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

inline std::string readBytes(const std::wstring& path) {
    std::ifstream in(platform::toUtf8(path), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace cnc_test
