#pragma once

#include "foundation/ColorRef.h"

#include <string>
#include <vector>

// One colour level of a scale: its bounds and its colour (0x00BBGGRR).
struct CRulerUnit {
    double upper = 0.0;
    double lower = 0.0;
    COLORREF color = 0;
};

// The colour scale of one value set: the shown range, the levels that tile it with colours
// from the blue-cyan-green-yellow-red ramp, the colour bar's label settings and the flags that
// steer contour making and loading. A model owns the scales of its name-to-scale map. A scale
// is a value: the shell keeps copies of the scales whose range the user fixed and writes them
// back onto the next model's scales of the same name. The dialog edits the fields directly.
class CRuler {
public:
    CRuler() { init(L"", L"", 0); }
    CRuler(const std::wstring& title, const std::wstring& unitName, int location) {
        init(title, unitName, location);
    }
    virtual ~CRuler();
    CRuler(const CRuler&) = default;
    CRuler& operator=(const CRuler&) = default;

    // Remakes all levels from the shown range; an empty or reversed range gives black levels
    // with both bounds at min.
    virtual void rebuildLevels();
    // Records the data and requested ranges; with autoRange the shown range becomes the
    // requested one widened outward to roundDigits + 1 significant digits. Rebuilds the levels.
    void setRange(double newDataMin, double newDataMax, double newMin, double newMax);
    void setTitle(const std::wstring& value) { title = value; }
    // 0 is stored as 1.
    void setLevelCount(unsigned n);
    const CRulerUnit* getLevel(unsigned i) const;
    bool getLevelColor(unsigned i, COLORREF& color) const;
    // Values outside the range take the end levels only while clamp is set; a value that is
    // not a number takes level 0.
    bool valueToLevel(double value, unsigned& index) const;
    // Where the value lies counted in levels: 0 at min, levelCount at max, the boundary below
    // level i at i. valueToLevel reads a value's level from it, so what is measured against the
    // boundaries with it agrees with valueToLevel whatever the rounding of the levels' bounds.
    // Meaningless for an empty range.
    double levelPosition(double value) const { return levelCount * (value - min) / (max - min); }
    const CRulerUnit* getLevelOf(double value) const;
    bool getValueColor(double value, COLORREF& color) const;
    // The 1024-step ramp from blue (0) over cyan, green and yellow to red (1023 and above);
    // below 0 the fallback.
    static COLORREF rampColor(int index, COLORREF fallback);

    double roundUp(double x) const;
    double roundDown(double x) const;

    double max = 0.0;
    double min = 0.0;
    double dataMax = 0.0;
    double dataMin = 0.0;
    double requestMax = 0.0;
    double requestMin = 0.0;
    std::vector<CRulerUnit> levels;
    unsigned levelCount = 20;
    // Label intervals of the colour bar: it draws scaleCount + 1 labels.
    unsigned scaleCount = 10;
    bool autoRange = true;
    // The scale of the contour being shown.
    bool active = false;
    // The value set's location code (1 per element, 2 per node).
    int location = 0;
    // Contours of this scale are made in bands.
    bool separate = false;
    int precision = 2;
    bool exponent = false;
    // The scale survives the opening of a file: the shell puts a copy back.
    bool fixedRange = false;
    // The value-set name, also the scale's key in the model's map.
    std::wstring title;
    std::wstring unitName;
    int roundDigits = 1;
    // Values outside the shown range take the end levels instead of none.
    bool clamp = true;

private:
    void init(const std::wstring& newTitle, const std::wstring& newUnit, int newLocation);
    // The power of ten that scales x > 0 to an integer part of roundDigits + 1 digits.
    int roundingExponent(double x) const;
    double roundWith(double x, bool up) const;
};
