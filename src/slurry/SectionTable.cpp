/*
 * Copies the lines between the section's own tags into an inner list, then parses that list as a
 * table; false when either step fails.
 */
#include "slurry/SectionTable.h"

#include "foundation/CSectionReader.h"
#include "foundation/CStringList.h"
#include "foundation/CTableReader.h"

bool readSectionTable(CStringList& section, const std::string& beginTag, const std::string& endTag,
                      CStringTable& table) {
    CStringList inner;
    CSectionReader sectionReader(&section);
    CTableReader tableReader;
    return sectionReader.read(beginTag, endTag, &inner) && tableReader.parse(&inner, &table);
}
