#pragma once

#include <string>

class CStringList;

enum class KeyRead { found, absent, refused };

// Every map of a surface-map project is placed, cut, scaled or smoothed by a number key: one
// that is no finite number would leave the maps nowhere or unsmoothed without a word, so it is
// refused in a line that names it and its section (tag). Every such key is read through here.
KeyRead readFiniteKey(CStringList& section, const char* name, const std::string& tag, double& out);
