/*
 * Turns tagged table sections into string tables. read pulls the next section between beginTag and
 * endTag from the source through sectionReader into sectionLines, and hands it to parse. parse
 * reads the keys, finds the data block inside that section and lets fillRows place its cells.
 * findTable calls read again and again until a table name matches, so each call moves further
 * through the same source.
 */
#include "foundation/CTableReader.h"

#include "foundation/CPostMessage.h"
#include "foundation/CStaticMethod.h"
#include "foundation/CStringTokenizer.h"
#include "foundation/MessageException.h"

CTableReader::CTableReader()
    : source(&ownLines), sectionReader(source), beginTag("<table>"), endTag("</table>") {}

CTableReader::CTableReader(CStringList* sourceLines, const std::string& begin,
                           const std::string& end)
    : source(sourceLines), sectionReader(source), beginTag(begin), endTag(end) {}

bool CTableReader::read(CStringTable* table) {
    if (table == nullptr)
        return false;
    if (!sectionReader.read(beginTag, endTag, &sectionLines))
        return false;
    parse(&sectionLines, table);
    return true;
}

bool CTableReader::readCounts(CStringList& section, std::int32_t& rows, std::int32_t& columns) {
    // "size" is tried only when "row" is missing, and "col" only when "column" is; both counts are
    // needed.
    if (!section.getInt("row", rows) && !section.getInt("size", rows))
        return false;
    return section.getInt("column", columns) || section.getInt("col", columns);
}

bool CTableReader::parse(CStringList* section, CStringTable* table) {
    if (section == nullptr || table == nullptr)
        return false;
    // With "=" as the delimiter, getInt and getValue split each key line into key and value.
    section->setDelimiter("=");
    std::int32_t rows = 0, columns = 0;
    std::string name;
    // Any missing key returns here, before the table is named or sized.
    if (!readCounts(*section, rows, columns) || !section->getValue("name", name))
        return false;
    std::string delimiterText = ","; // kept when the section names no delimiter
    section->getValue("delimiter", delimiterText);
    table->setName(CStaticMethod::multiByteToWide(name.c_str()));

    CStringList dataLines;
    // The data block is searched for inside this section's lines, not in the source.
    CSectionReader dataReader(section);
    if (!dataReader.read("<data>", "</data>", &dataLines))
        return false;
    const auto lineCount = static_cast<std::int32_t>(dataLines.size());
    // A mismatch only warns: "row = 3" with four data lines still gives a four-row table.
    if (lineCount != rows) {
        messageSink->println(L"");
        messageSink->println(L"Warning: Not match data size and row count of table[" +
                             table->getName() + L"].");
        messageSink->println(L"");
    }
    // Rows follow the data lines so every line has a row; columns bounds the cells kept per row.
    table->create(lineCount, columns);
    // A MessageException from the cells is reported and parse still returns true, keeping whatever
    // rows were filled before it.
    try {
        fillRows(dataLines, delimiterText, *table);
    } catch (const MessageException& e) {
        messageSink->println(L"Cannot create the table \"" + table->getName() + L"\" : " +
                             e.message);
    }
    return true;
}

// Cells beyond the column count are dropped; missing cells stay empty. Trimming comes
// before unquoting, so blanks inside quotes stay in the cell.
void CTableReader::fillRows(const CStringList& dataLines, const std::string& delimiterText,
                            CStringTable& table) {
    CStringTokenizer tokenizer(delimiterText);
    // The row index is the line index, so a blank line stays as an empty row: lines "a,b", "" and
    // "c" fill rows 0 and 2.
    for (std::size_t i = 0; i < dataLines.size(); ++i) {
        const std::string line = CStaticMethod::trim(dataLines[i]);
        if (line.empty())
            continue;
        tokenizer.setText(line);
        // setCell refuses j at or past the column count, which drops the extra cells.
        for (std::int32_t j = 0; tokenizer.hasMoreTokens(); ++j) {
            const std::string cell =
                CStaticMethod::unquote(CStaticMethod::trim(tokenizer.nextToken()));
            table.setCell(static_cast<std::int32_t>(i), j, cell);
        }
    }
}

bool CTableReader::findTable(const std::wstring& wanted, CStringTable* table) {
    // Only the part of a name before its first "." is compared, both sides lowered: "Spot.Left"
    // gives "spot".
    const std::wstring wantedKey = CStaticMethod::toLower(wanted);
    CStringTokenizerW tokenizer(L".");
    // The loop ends false when no section is left, with table holding the last section read.
    while (read(table)) {
        tokenizer.setText(CStaticMethod::toLower(table->getName()));
        if (tokenizer.nextToken() == wantedKey)
            return true;
    }
    return false;
}
