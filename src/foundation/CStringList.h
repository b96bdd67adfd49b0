#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The lines of a parameter file or section, in file order and as read (line feeds kept),
// with the lookup of "key = value" lines. Keys are matched trimmed and case-insensitively,
// values come back trimmed and without their double quotes, "//" starts a comment.
class CStringList : public std::vector<std::string> {
public:
    CStringList() = default;
    explicit CStringList(const std::string& delimiterText) : delimiter(delimiterText) {}
    virtual ~CStringList() = default;

    void setDelimiter(const std::string& text) { delimiter = text; }
    void rewind() { cursor = 0; }

    // Searches the lines from cursor on; on success the cursor stands after the line found,
    // so repeated calls give every line that carries the key, in order.
    bool findValue(const std::string& key, std::string& out);
    // From the first line: the first line that carries the key wins.
    bool getValue(const std::string& key, std::string& out);

    // The typed getters fail only when the key is missing, leaving out unchanged; a value
    // that is no number converts as the C library would (usually to 0).
    bool getInt(const std::string& key, std::int32_t& out);
    bool getUInt(const std::string& key, std::uint32_t& out);
    bool getDouble(const std::string& key, double& out);
    bool getHex(const std::string& key, std::int32_t& out);
    // getDouble for a place or a size: a value that is no finite number (parseFiniteReal) is
    // refused as a missing key is, out unchanged, and `refused` (when given) tells it apart.
    bool getFiniteDouble(const std::string& key, double& out, bool* refused = nullptr);

    // Replaces the lines with those of the file; false (and no lines) when it cannot be opened.
    bool loadFromFile(const std::wstring& path);

    std::string delimiter = "=";
    std::size_t cursor = 0;
};
