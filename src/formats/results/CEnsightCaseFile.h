#pragma once

#include <map>
#include <string>
#include <vector>

// The text of an EnSight Gold case file, read by its keywords:
//
//   # comment                      any line whose first character (after blanks) is '#'
//   FORMAT                         type: ensight gold
//   GEOMETRY                       model: [ts] [fs] file [change_coords_only [cstep]]
//   VARIABLE                       scalar per node: [ts] [fs] description file, and the like
//   TIME                           time set:, number of steps:, filename start number:,
//                                  filename increment:, filename numbers:, time values:
//   FILE                           file set:, filename index:, number of steps:
//
// Headings and blank lines may stand anywhere; numbers of "filename numbers" and "time values"
// may run on over the lines after their keyword. Names may stand in double quotes; "*" in a
// file name stands for the step's file number, padded with zeros to the number of "*".
class CEnsightCaseFile {
public:
    enum class Kind { geometry, scalarPerNode, scalarPerElement, skipped, unknown };

    // One entry in file order: the geometry, a variable, or a keyword that is not read.
    struct Entry {
        Kind kind = Kind::unknown;
        std::string keyword; // the text before ':', trimmed
        std::wstring name;   // a variable's description
        std::wstring file;   // as written, '\' turned into '/'
        int timeSet = 0;     // 0 where none is named
        int fileSet = 0;
    };

    struct TimeSet {
        unsigned steps = 0;
        long start = 0;
        long increment = 1;
        std::vector<long> numbers;
        std::vector<std::string> times;
    };

    struct FileSet {
        unsigned steps = 0;
        std::vector<long> indexes;
    };

    void parse(const std::string& text);

    // The type of the FORMAT section, lower-cased; empty when the file gives none.
    std::string type;
    std::vector<Entry> entries;
    std::map<int, TimeSet> timeSets;
    std::map<int, FileSet> fileSets;

    const Entry* geometry() const;
    // The name of the entry's file at its first step; false, with why, when its "*" cannot be
    // filled from the sets it names.
    bool firstStepFile(const Entry& entry, std::wstring& file, std::wstring& why) const;
    // The time set that decides the steps of the case: the geometry's, else the first that a
    // variable names; 0 for a case without one.
    int governingTimeSet() const;

private:
    enum class Section { none, format, geometry, variable, time, file, other };

    void readEntry(Section section, const std::string& keyword, const std::string& value);
    // False for a keyword that the section does not know.
    bool readTimeEntry(const std::string& keyword, const std::string& value);
    bool readFileEntry(const std::string& keyword, const std::string& value);
    void readNumbers(const std::string& text);

    TimeSet* timeSet_ = nullptr;
    FileSet* fileSet_ = nullptr;
    // Where numbers on a line without a keyword go: the last list keyword met.
    enum class List { none, fileNumbers, timeValues, fileIndexes } list_ = List::none;
};
