#pragma once

#include "platform/TextInput.h"

#include <string>

class CStringList;

// The line reader under every text format. It holds the next line ahead, so hasLine tells
// whether one is left, and hands lines out with their line feed (LF and CR LF files give the
// same lines; the last line of a file may lack the line feed). Every line comes out whole,
// however long: a line cut into pieces would lose or corrupt what it carries.
//
// Typical loop:   while (reader.getLine(line)) { ... }
// or:             while (reader.hasLine()) { std::string line = reader.readLine(); ... }
class CTextFileReader {
public:
    CTextFileReader() = default;
    virtual ~CTextFileReader() = default;
    CTextFileReader(const CTextFileReader&) = delete;
    CTextFileReader& operator=(const CTextFileReader&) = delete;

    // Closes any open file, remembers the path and opens it; on success the first line is
    // read ahead (rewind). The result is whether the file is open.
    bool open(const std::wstring& path);
    void close();
    bool isOpen() const { return input_.isOpen(); }

    // Back to the start with the first line read ahead; lineNumber becomes 1.
    void rewind();
    bool hasLine() const { return buffered_; }

    // Hands out the line held ahead and reads the next one. At the end of the file it hands
    // out the last line again (the count still goes up), so call it only while hasLine().
    std::string readLine();
    // The line held ahead into out and true; at the end of the file (or with no file open)
    // out is emptied and the result is false. A blank line is "\n", never an empty out.
    bool getLine(std::string& out);
    // readLine n times; the last line read, or empty for n = 0.
    std::string skipLines(int n);

    // Collects from the current position the lines from the one holding beginTag to the one
    // holding endTag, both included (tags are found anywhere in a line, in any letter case;
    // the end tag is tested first). True only when both were seen. It never rewinds.
    bool readSection(const std::string& beginTag, const std::string& endTag, CStringList* list);

    // The number of the line held ahead: 1 after open or rewind, one more per line handed out
    // (and per read tried past the end of the file); 0 before the first open.
    int lineNumber() const;
    const std::wstring& path() const { return path_; }
    const std::string& lastLine() const { return lastLine_; }

private:
    void readAhead();

    platform::TextInput input_;
    std::string bufferedLine_;
    bool buffered_ = false;
    std::string lastLine_;
    std::wstring path_;
    bool rewound_ = false;
    // Reads tried with no line held: past the end, or before any open.
    int overrun_ = 0;
};
