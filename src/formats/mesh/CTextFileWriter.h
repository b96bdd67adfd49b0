#pragma once

#include <cstdio>

// The output file of a writer. The writer opens and closes it through `file`; whatever is
// still open when the holder goes is closed then.
class CTextFileWriter {
public:
    CTextFileWriter() = default;
    ~CTextFileWriter();
    CTextFileWriter(const CTextFileWriter&) = delete;
    CTextFileWriter& operator=(const CTextFileWriter&) = delete;

    std::FILE* file = nullptr;
};
