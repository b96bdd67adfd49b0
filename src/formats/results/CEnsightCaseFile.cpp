/*
 * Parses the text of a case file line by line into entries and numbered time and file sets, then
 * answers lookups on them. parse keeps the current section and any open number list across lines.
 * Keyword lines go to readEntry, which lets the time and file readers claim their keys first and
 * otherwise records a geometry or variable entry. Time and file keys act on the set chosen by the
 * last "time set" or "file set" line, which is held as a pointer into the maps.
 */
#include "formats/results/CEnsightCaseFile.h"

#include "foundation/CStaticMethod.h"
#include "platform/NumberParse.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <string_view>

namespace {

// Half-open range of a word within the text it was cut from; it holds no copy, so it is read back
// with substr on that same text.
struct Token {
    std::size_t start = 0;
    std::size_t end = 0;
};

bool isBlankChar(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Words apart by blanks; a double quote starts a stretch that blanks do not split.
std::vector<Token> tokensOf(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t position = 0;
    while (position < text.size()) {
        while (position < text.size() && isBlankChar(text[position]))
            ++position;
        if (position == text.size())
            break;
        const std::size_t start = position;
        bool quoted = false;
        for (; position < text.size(); ++position) {
            // Quotes stay in the token and only toggle splitting: a "b c" d gives the three tokens
            // a, "b c" and d, and an unclosed quote runs to the end.
            if (text[position] == '"')
                quoted = !quoted;
            else if (!quoted && isBlankChar(text[position]))
                break;
        }
        tokens.push_back({start, position});
    }
    return tokens;
}

// Accepts only text that the parser reads to its very end without a range error: "12" passes,
// while "12a" and "" fail; value is set either way.
bool isInteger(std::string_view text, long& value) {
    const platform::Long32Result number = platform::parseLong32(text);
    value = number.value;
    return number.length > 0 && number.length == text.size() && !number.rangeError;
}

// Trims, removes quotes and turns backslashes into slashes, so "dir\geo" becomes dir/geo.
std::wstring fileNameOf(const std::string& text) {
    std::wstring name = platform::decodeNarrow(CStaticMethod::unquote(CStaticMethod::trim(text)));
    std::replace(name.begin(), name.end(), L'\\', L'/');
    return name;
}

// Leading set numbers: "[ts] [fs] rest", a number counting as one only while at least the
// given count of further tokens follows it.
std::size_t readSetNumbers(std::string_view text, const std::vector<Token>& tokens,
                           std::size_t following, CEnsightCaseFile::Entry& entry) {
    std::size_t used = 0;
    for (int* set : {&entry.timeSet, &entry.fileSet}) {
        long number = 0;
        // With following 1, "1 2 geo" sets time set 1 and file set 2, while "1 geo" sets only time
        // set 1. A lone "5" is no number but the file name, and a file set is only looked for
        // after a time set.
        if (tokens.size() < used + 1 + following ||
            !isInteger(text.substr(tokens[used].start, tokens[used].end - tokens[used].start),
                       number))
            break;
        *set = static_cast<int>(number);
        ++used;
    }
    return used;
}

// "model: [ts] [fs] file [change_coords_only [cstep]]"
void readModel(const std::string& value, CEnsightCaseFile::Entry& entry) {
    std::string_view text = CStaticMethod::trimView(value);
    std::vector<Token> tokens = tokensOf(text);
    const std::size_t used = readSetNumbers(text, tokens, 1, entry);
    tokens.erase(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(used));
    const auto word = [&](std::size_t i) {
        return text.substr(tokens[i].start, tokens[i].end - tokens[i].start);
    };
    long step = 0;
    // A trailing change_coords_only is dropped, with or without a step number after it; requiring
    // at least 3 or 2 tokens keeps one token for the file.
    if (tokens.size() >= 3 && word(tokens.size() - 2) == "change_coords_only" &&
        isInteger(word(tokens.size() - 1), step))
        tokens.resize(tokens.size() - 2);
    else if (tokens.size() >= 2 && word(tokens.size() - 1) == "change_coords_only")
        tokens.pop_back();
    // The file runs from the first remaining token to the last with inner blanks kept: "1 data/geo
    // 000.geo change_coords_only 2" gives time set 1 and the file data/geo 000.geo.
    if (!tokens.empty())
        entry.file = fileNameOf(std::string(
            text.substr(tokens.front().start, tokens.back().end - tokens.front().start)));
}

// "[ts] [fs] description file": the file is the rest of the line; a lone word names both.
void readVariable(const std::string& value, CEnsightCaseFile::Entry& entry) {
    const std::string_view text = CStaticMethod::trimView(value);
    const std::vector<Token> tokens = tokensOf(text);
    // A set number counts only if two tokens follow it: "1 pressure data/p****" gives time set 1,
    // name pressure and file data/p****, while "1 pressure" takes 1 as the name.
    const std::size_t used = readSetNumbers(text, tokens, 2, entry);
    if (tokens.size() <= used)
        return;
    const Token& name = tokens[used];
    entry.name = platform::decodeNarrow(
        CStaticMethod::unquote(std::string(text.substr(name.start, name.end - name.start))));
    entry.file = tokens.size() == used + 1
                     ? fileNameOf(std::string(text.substr(name.start, name.end - name.start)))
                     : fileNameOf(std::string(text.substr(tokens[used + 1].start)));
}

bool has(const std::string& text, const char* key) {
    return text.find(key) != std::string::npos;
}

} // namespace

void CEnsightCaseFile::parse(const std::string& text) {
    Section section = Section::none;
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t end = text.find('\n', position);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = CStaticMethod::trim(text.substr(position, end - position));
        // end + 1 passes the newline; after the last line it goes past the size and ends the loop.
        position = end + 1;
        if (line.empty() || line.front() == '#')
            continue;
        const std::size_t colon = line.find(':');
        // A line without a colon is a section heading (letter case ignored) or, while a list is
        // open, a further line of its numbers. Any other such line starts a section in which model
        // lines are not geometry.
        if (colon == std::string::npos) {
            const std::string heading = CStaticMethod::toLower(line);
            if (heading == "format")
                section = Section::format;
            else if (heading == "geometry")
                section = Section::geometry;
            else if (heading == "variable")
                section = Section::variable;
            else if (heading == "time")
                section = Section::time;
            else if (heading == "file")
                section = Section::file;
            else if (list_ != List::none)
                readNumbers(line);
            else
                section = Section::other;
            // A list stays open only across time and file headings and its own number lines; any
            // line with a colon closes it.
            if (section != Section::time && section != Section::file)
                list_ = List::none;
            continue;
        }
        list_ = List::none;
        // Only the first colon splits, so the value may hold further colons, such as a drive
        // letter. The keyword is trimmed here, and the value is trimmed by each reader.
        readEntry(section, CStaticMethod::trim(line.substr(0, colon)), line.substr(colon + 1));
    }
}

void CEnsightCaseFile::readEntry(Section section, const std::string& keyword,
                                 const std::string& value) {
    const std::string key = CStaticMethod::toLower(keyword);
    // Keys that the time or file readers do not know fall through and are kept as ordinary
    // entries.
    if ((section == Section::time && readTimeEntry(key, value)) ||
        (section == Section::file && readFileEntry(key, value)))
        return;
    if (section == Section::format && key == "type") {
        type = CStaticMethod::toLower(CStaticMethod::trim(value));
        return;
    }
    Entry entry;
    entry.keyword = keyword;
    if (key == "model" && (section == Section::geometry || section == Section::none)) {
        entry.kind = Kind::geometry;
        readModel(value, entry);
    } else if (section != Section::format) {
        // A variable's kind is told by words anywhere in its keyword ("complex scalar per node").
        if (has(keyword, "scalar per node"))
            entry.kind = Kind::scalarPerNode;
        else if (has(keyword, "scalar per element"))
            entry.kind = Kind::scalarPerElement;
        else if (has(keyword, "vector per node") || has(keyword, "vector per element"))
            entry.kind = Kind::skipped;
        // Only entries whose kind was recognised have their value read; the others keep just their
        // keyword.
        if (entry.kind != Kind::unknown)
            readVariable(value, entry);
    }
    entries.push_back(std::move(entry));
}

bool CEnsightCaseFile::readTimeEntry(const std::string& key, const std::string& value) {
    long number = 0;
    const std::string text = CStaticMethod::trim(value);
    const std::vector<Token> tokens = tokensOf(text);
    // Only the first token must be a number: "time set: 2 main" selects set 2.
    const bool integer =
        !tokens.empty() && isInteger(std::string_view(text).substr(0, tokens[0].end), number);
    if (key == "time set") {
        // operator[] makes the set on first use. A value that is not a number clears the choice,
        // so that set's further keys are still claimed but ignored.
        timeSet_ = integer ? &timeSets[static_cast<int>(number)] : nullptr;
        return true;
    }
    static const char* const keys[] = {"number of steps", "filename start number",
                                       "filename increment", "filename numbers", "time values"};
    if (std::find(std::begin(keys), std::end(keys), key) == std::end(keys))
        return false;
    if (timeSet_ == nullptr)
        return true;
    if (key == "number of steps" && integer && number >= 0) {
        timeSet_->steps = static_cast<unsigned>(number);
    } else if (key == "filename start number" && integer) {
        timeSet_->start = number;
    } else if (key == "filename increment" && integer) {
        timeSet_->increment = number;
    } else if (key == "filename numbers") {
        // The list takes numbers from this value and, through parse, from the following lines that
        // have no colon.
        list_ = List::fileNumbers;
        readNumbers(text);
    } else if (key == "time values") {
        list_ = List::timeValues;
        readNumbers(text);
    }
    return true;
}

bool CEnsightCaseFile::readFileEntry(const std::string& key, const std::string& value) {
    long number = 0;
    const std::string text = CStaticMethod::trim(value);
    // Unlike time entries, the whole value must be one number here: "file set: 2 x" selects no
    // set.
    const bool integer = isInteger(text, number);
    if (key == "file set") {
        fileSet_ = integer ? &fileSets[static_cast<int>(number)] : nullptr;
        return true;
    }
    if (key != "number of steps" && key != "filename index")
        return false;
    if (fileSet_ != nullptr && integer && key == "number of steps" && number >= 0)
        fileSet_->steps = static_cast<unsigned>(number);
    else if (fileSet_ != nullptr && integer && key == "filename index")
        fileSet_->indexes.push_back(number);
    return true;
}

void CEnsightCaseFile::readNumbers(const std::string& text) {
    // Time values are kept as their text, and file numbers that are not whole integers are
    // dropped; without a chosen time set nothing is kept.
    for (const Token& token : tokensOf(text)) {
        const std::string word = text.substr(token.start, token.end - token.start);
        long number = 0;
        if (list_ == List::timeValues && timeSet_ != nullptr)
            timeSet_->times.push_back(word);
        else if (list_ == List::fileNumbers && timeSet_ != nullptr && isInteger(word, number))
            timeSet_->numbers.push_back(number);
    }
}

const CEnsightCaseFile::Entry* CEnsightCaseFile::geometry() const {
    const auto found = std::find_if(entries.begin(), entries.end(), [](const Entry& entry) {
        return entry.kind == Kind::geometry;
    });
    return found == entries.end() ? nullptr : &*found;
}

bool CEnsightCaseFile::firstStepFile(const Entry& entry, std::wstring& file,
                                     std::wstring& why) const {
    file = entry.file;
    const std::size_t star = file.find(L'*');
    if (star == std::wstring::npos)
        return true;
    long number = 0;
    const auto fileSet = fileSets.find(entry.fileSet);
    const auto timeSet = timeSets.find(entry.timeSet);
    // A set number of 0 counts as none. The file set's first index is used first, then the time
    // set's first file number, and else its start number.
    if (entry.fileSet != 0 && fileSet != fileSets.end() && !fileSet->second.indexes.empty()) {
        number = fileSet->second.indexes.front();
    } else if (entry.timeSet != 0 && timeSet != timeSets.end()) {
        const TimeSet& set = timeSet->second;
        number = set.numbers.empty() ? set.start : set.numbers.front();
    } else {
        why = L"its \"*\" is filled by no time set of the case";
        return false;
    }
    // The first run of stars sets the width. With "p****", 7 gives p0007 and 12345 gives p12345
    // unpadded; "p***" with -3 gives p-003. Later stars stay.
    const std::size_t stars = file.find_first_not_of(L'*', star) == std::wstring::npos
                                  ? file.size() - star
                                  : file.find_first_not_of(L'*', star) - star;
    std::wstring digits = std::to_wstring(number < 0 ? -number : number);
    if (digits.size() < stars)
        digits.insert(0, stars - digits.size(), L'0');
    file.replace(star, stars, (number < 0 ? L"-" : L"") + digits);
    return true;
}

// Uses the geometry's time set when it has one, else that of the first scalar or skipped vector
// variable that has one, else 0.
int CEnsightCaseFile::governingTimeSet() const {
    const Entry* model = geometry();
    if (model != nullptr && model->timeSet != 0)
        return model->timeSet;
    for (const Entry& entry : entries) {
        if (entry.timeSet != 0 &&
            (entry.kind == Kind::scalarPerNode || entry.kind == Kind::scalarPerElement ||
             entry.kind == Kind::skipped))
            return entry.timeSet;
    }
    return 0;
}
