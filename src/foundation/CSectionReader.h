#pragma once

#include <cstddef>
#include <string>

class CStringList;

// Cuts the next tagged section out of a loaded list of lines. Unlike
// CTextFileReader::readSection it keeps only the lines strictly between the tag lines.
class CSectionReader {
public:
    explicit CSectionReader(CStringList* sourceList) : source(sourceList) {}
    virtual ~CSectionReader() = default;

    // Empties out, then copies the lines after the next line holding beginTag up to the line
    // holding endTag (tags found anywhere in a line, in any letter case; the end tag is
    // tested first). position moves past the line where the search stopped. True only when
    // both tags were seen; false at once, with nothing changed, when out is null.
    bool read(const std::string& beginTag, const std::string& endTag, CStringList* out);

    CStringList* source;
    std::size_t position = 0;
};
