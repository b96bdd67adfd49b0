/*
 * Wraps the platform text input with a one-line look-ahead. While buffered_ is true, bufferedLine_
 * holds the next line. readLine, getLine and skipLines hand that line out and refill it through
 * readAhead, and readSection is built on getLine. lineNumber is worked out from the input's count
 * together with overrun_ and rewound_.
 */
#include "foundation/CTextFileReader.h"

#include "foundation/CStaticMethod.h"
#include "foundation/CStringList.h"

bool CTextFileReader::open(const std::wstring& path) {
    // Closing first drops any held line, so a failed open leaves hasLine false; the path is kept
    // either way.
    close();
    path_ = path;
    if (input_.open(path))
        rewind();
    return isOpen();
}

void CTextFileReader::close() {
    input_.close();
    buffered_ = false;
    bufferedLine_.clear();
}

void CTextFileReader::rewind() {
    // When the rewind fails, the held line, rewound_ and overrun_ keep their old values.
    if (!input_.rewind())
        return;
    readAhead();
    rewound_ = true;
    // Reads tried past the end before this rewind no longer count.
    overrun_ = 0;
}

// The input counts the lines it handed out, the one held ahead included; once nothing is held
// the next line would have been one more.
int CTextFileReader::lineNumber() const {
    // After one readLine of a three-line file the input has read two lines and one is held, so the
    // result is 2.
    const std::size_t held = rewound_ ? input_.linesRead() + (buffered_ ? 0 : 1) : 0;
    return static_cast<int>(held) + overrun_;
}

void CTextFileReader::readAhead() {
    buffered_ = input_.readLine(bufferedLine_);
}

std::string CTextFileReader::readLine() {
    if (buffered_) {
        // The old last line's storage takes the next line: no allocation per line.
        lastLine_.swap(bufferedLine_);
        readAhead();
    } else {
        // Past the end lastLine_ comes back unchanged; only the line count rises.
        ++overrun_;
    }
    return lastLine_;
}

bool CTextFileReader::getLine(std::string& out) {
    if (!isOpen())
        return false;
    const bool had = buffered_;
    if (had) {
        lastLine_.swap(bufferedLine_);
        readAhead();
        out = lastLine_;
    } else {
        out.clear();
        ++overrun_;
    }
    return had;
}

std::string CTextFileReader::skipLines(int n) {
    std::string line;
    for (int i = 0; i < n; ++i)
        line = readLine();
    return line;
}

bool CTextFileReader::readSection(const std::string& beginTag, const std::string& endTag,
                                  CStringList* list) {
    if (list == nullptr)
        return false;
    list->clear();
    const std::string begin = CStaticMethod::toLower(beginTag);
    const std::string end = CStaticMethod::toLower(endTag);
    bool opened = false;
    std::string line;
    while (getLine(line)) {
        const std::string lower = CStaticMethod::toLower(line);
        // The end tag is tested first, so a line holding both tags closes the section.
        if (lower.find(end) != std::string::npos) {
            list->push_back(line);
            return opened;
        }
        // Once the begin tag is seen, every later line is kept until the end tag.
        if (opened || lower.find(begin) != std::string::npos) {
            opened = true;
            list->push_back(line);
        }
    }
    return false;
}
