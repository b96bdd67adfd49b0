#pragma once

#include <string>

// The colour scale of one value set. A model owns the rulers of its name-to-ruler map and
// deletes them through this class; the view fills in how a scale maps values to colours.
// A ruler is a value: the shell keeps copies of the scales whose range the user fixed and
// writes them back onto the next model's scales of the same name.
class CRuler {
public:
    CRuler() = default;
    CRuler(const std::wstring& title, const std::wstring& unitName, int location)
        : location(location), title(title), unitName(unitName) {}
    virtual ~CRuler();
    CRuler(const CRuler&) = default;
    CRuler& operator=(const CRuler&) = default;

    // Set on the ruler that the view shows.
    bool current = false;
    // The value set's location code (1 per element, 2 per node).
    int location = 0;
    // Set while contours are drawn in separate bands.
    bool separate = false;
    // The scale survives the opening of a file: the shell puts a copy back.
    bool fixedRange = false;
    // The value-set name, which is also the scale's key in the model's map.
    std::wstring title;
    std::wstring unitName;
};
