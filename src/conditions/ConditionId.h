#pragma once

#include <string>

// An id of a condition file: the first run of decimal digits in the field ("N7" gives 7, a field
// without digits 0), whatever follows it ignored. Digits that give an id beyond what a model
// table holds throw OutOfIndexException, naming the id as the file writes it, before its value
// could wrap past 32 bits into another id.
unsigned conditionId(const std::string& field);

// A node or element id of a mesh block: as conditionId, and id 0 is refused too, since mesh
// files number their nodes and elements from 1.
unsigned meshId(const std::string& field);
