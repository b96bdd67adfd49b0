#pragma once

#include "foundation/CSectionReader.h"
#include "foundation/CStringList.h"
#include "foundation/CTable.h"

#include <string>

// Reads table sections of tagged parameter text into tables of text cells:
//
//   <table>                  (or the caller's own begin tag)
//   name = Pad A             keys in any order and case; "row" (else "size"), "column"
//   row = 3                  (else "col") and "name" are required, "delimiter" (default ",")
//   col = 3                  is optional; "//" starts a comment on key lines
//   delimiter = ;
//   <data>
//   1 ; 0.5 ; soft           one row per line, taken whole (blank lines are rows)
//   </data>
//   </table>
//
// The table takes as many rows as the data block has lines; a "row" value that differs only
// draws a warning.
class CTableReader {
public:
    CTableReader();
    CTableReader(CStringList* sourceLines, const std::string& begin, const std::string& end);
    virtual ~CTableReader() = default;
    CTableReader(const CTableReader&) = delete;
    CTableReader& operator=(const CTableReader&) = delete;

    // Parses the next section of the source into table. True when a section was found,
    // whatever the parse gave; false for a null table or when no section is left.
    bool read(CStringTable* table);
    // Fills table from one section's lines. False (table untouched, apart from its name once
    // the keys are read) when a required key or the data block is missing.
    bool parse(CStringList* section, CStringTable* table);
    // Reads sections until one whose name, up to its first ".", equals wanted regardless of
    // letter case ("spot" finds spot, SPOT and spot.left). Continues where the last call
    // stopped.
    bool findTable(const std::wstring& wanted, CStringTable* table);

private:
    bool readCounts(CStringList& section, std::int32_t& rows, std::int32_t& columns);
    void fillRows(const CStringList& dataLines, const std::string& delimiterText,
                  CStringTable& table);

    CStringList ownLines;
    CStringList* source;
    CSectionReader sectionReader;
    CStringList sectionLines;
    std::string beginTag;
    std::string endTag;
};
