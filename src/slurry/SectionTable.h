#pragma once

#include "foundation/CTable.h"

#include <string>

class CStringList;

// Parses the table that a tagged section holds between its own tag lines (the section read
// with CTextFileReader::readSection, tag lines included). False when the section holds no
// table with its keys and data block.
bool readSectionTable(CStringList& section, const std::string& beginTag, const std::string& endTag,
                      CStringTable& table);
