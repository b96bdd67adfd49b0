/*
 * Looks up "key = value" lines in the list and loads the list from a file. findValue scans from
 * the cursor and moves it, getValue rewinds first, and the typed getters convert what getValue
 * returns. So a typed getter always finds the first line carrying the key and leaves the cursor
 * after it.
 */
#include "foundation/CStringList.h"

#include "foundation/CStaticMethod.h"
#include "foundation/CStringTokenizer.h"
#include "foundation/CTextFileReader.h"
#include "foundation/NumberField.h"
#include "platform/NumberParse.h"

namespace {

template <typename T, typename Convert>
bool getConverted(CStringList& list, const std::string& key, T& out, Convert convert) {
    std::string value;
    if (!list.getValue(key, value))
        return false;
    // out is written only after the key is found.
    out = convert(value);
    return true;
}

} // namespace

bool CStringList::findValue(const std::string& key, std::string& out) {
    // A cursor left at the end by a failed search stays there, so later calls fail at once until
    // rewind.
    if (cursor >= size())
        return false;
    const std::string wanted = CStaticMethod::toLower(key);
    CStringTokenizer tokenizer(delimiter);
    for (std::size_t i = cursor; i < size(); ++i) {
        // A "//" cuts the line even inside quotes.
        const std::string& line = (*this)[i];
        // The comment is cut before tokenizing, so a key on a line that begins with "//" is never
        // found.
        tokenizer.setText(line.substr(0, line.find("//")));
        if (!tokenizer.hasMoreTokens())
            continue;
        if (CStaticMethod::toLower(CStaticMethod::trim(tokenizer.nextToken())) != wanted)
            continue;
        // A key whose delimiter ends the text defines no value.
        if (!tokenizer.hasMoreTokens())
            continue;
        // The value ends at the next unquoted delimiter, so "a = b = c" gives "b".
        out = CStaticMethod::unquote(CStaticMethod::trim(tokenizer.nextToken()));
        cursor = i + 1;
        return true;
    }
    cursor = size();
    return false;
}

bool CStringList::getValue(const std::string& key, std::string& out) {
    rewind();
    return findValue(key, out);
}

bool CStringList::getInt(const std::string& key, std::int32_t& out) {
    return getConverted(*this, key, out,
                        [](const std::string& v) { return platform::parseLong32(v).value; });
}

bool CStringList::getUInt(const std::string& key, std::uint32_t& out) {
    return getConverted(*this, key, out,
                        [](const std::string& v) { return CStaticMethod::parseUInt(v.c_str()); });
}

bool CStringList::getDouble(const std::string& key, double& out) {
    return getConverted(*this, key, out,
                        [](const std::string& v) { return platform::parseDecimal(v).value; });
}

bool CStringList::getFiniteDouble(const std::string& key, double& out, bool* refused) {
    std::string value;
    const bool found = getValue(key, value);
    const bool read = found && parseFiniteReal(value, out);
    // refused is true only for a key that was found but whose value parseFiniteReal rejects; a
    // missing key leaves it false.
    if (refused != nullptr)
        *refused = found && !read;
    return read;
}

bool CStringList::getHex(const std::string& key, std::int32_t& out) {
    return getConverted(*this, key, out,
                        [](const std::string& v) { return CStaticMethod::hexToInt(v.c_str()); });
}

bool CStringList::loadFromFile(const std::wstring& path) {
    clear();
    CTextFileReader reader;
    if (!reader.open(path))
        return false;
    while (reader.hasLine())
        push_back(reader.readLine());
    return true;
}
