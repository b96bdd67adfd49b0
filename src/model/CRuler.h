#pragma once

// The colour scale of one value set. A model owns the rulers of its name-to-ruler map and
// deletes them through this class; the view fills in how a scale maps values to colours.
class CRuler {
public:
    CRuler() = default;
    virtual ~CRuler();
    CRuler(const CRuler&) = delete;
    CRuler& operator=(const CRuler&) = delete;

    // Set on the ruler that the view shows.
    bool current = false;
    // Set while contours are drawn in separate bands.
    bool separate = false;
};
