/*
 * Lays out and paints a scale's colour bar: bands from the levels, labelled ticks at evenly spaced
 * values, and the title and unit above. The setters raise the owning document's changed flag.
 * getExtent measures through the global canvas with the format as it was last set, while draw
 * refreshes the format from the scale before writing labels.
 */
#include "view/CColorBar.h"

#include "foundation/MessageException.h"
#include "model/values/CRuler.h"

#include <algorithm>

void CColorBar::setRuler(CRuler* value) {
    ruler = value;
    if (owner != nullptr) {
        owner->changed();
    }
}

void CColorBar::setBarHeight(int height) {
    bandHeight = height;
    if (owner != nullptr) {
        owner->changed();
    }
}

CFormatFloat& CColorBar::updateFormat() {
    format.exponent = ruler->exponent;
    format.precision = ruler->precision;
    format.makeFormat();
    return format;
}

void CColorBar::requireRuler() const {
    if (ruler == nullptr) {
        throw NullPointerException();
    }
}

int CColorBar::titleTop() const {
    requireRuler();
    return top - 3 * gap - 2 * lineHeight;
}

int CColorBar::unitTop() const {
    requireRuler();
    return top - 2 * gap - lineHeight - 3;
}

void CColorBar::getExtent(TRectangle& out) {
    requireRuler();
    CDisplayInterface* canvas = displayInterface;
    const auto width = [canvas](const std::wstring& text) {
        return canvas != nullptr ? canvas->textWidth(text) : 0;
    };
    const int titleWidth = width(ruler->title);
    int labelWidth = 0;
    // Only the first level's lower bound and every upper bound are measured; the widest of these
    // sets the label column.
    for (unsigned i = 0; i < ruler->levelCount && i < ruler->levels.size(); ++i) {
        if (i == 0) {
            labelWidth = width(format.format(ruler->levels[i].lower));
        }
        labelWidth = std::max(labelWidth, width(format.format(ruler->levels[i].upper)));
    }
    const int extentWidth = std::max(bandWidth + labelWidth, titleWidth);
    const int titleHeight = canvas != nullptr ? canvas->textHeight(ruler->title) : 0;
    const int extentHeight = bandHeight + gap + titleHeight;
    // The corners are inclusive: a 60-by-20 extent at (10, 5) ends at (69, 24).
    rect = {left, top, left + extentWidth - 1, top + extentHeight - 1};
    out = rect;
}

// A scale never given a range holds fewer levels than it counts; no label intervals or no
// room for the bands would divide by zero or turn the bands over.
bool CColorBar::drawable() const {
    return ruler != nullptr && ruler->levelCount > 0 && ruler->levels.size() >= ruler->levelCount &&
           ruler->scaleCount > 0 && bandHeight > 0;
}

void CColorBar::draw(CDisplayInterface& canvas) {
    if (!drawable()) {
        return;
    }
    canvas.setBrushColor(getSecondColor());
    canvas.setFontSize(getSize());
    canvas.setFontColor(getThirdColor());
    drawBands(canvas);
    drawLabels(canvas);
    canvas.setFontSize(getSize() + 1);
    canvas.textOut(left, titleTop(), ruler->title);
    canvas.textOut(left, unitTop(), ruler->unitName);
}

void CColorBar::drawBands(CDisplayInterface& canvas) {
    const auto n = static_cast<int>(ruler->levelCount);
    for (int i = 0; i < n; ++i) {
        const CRulerUnit& level = ruler->levels[static_cast<unsigned>(n - 1 - i)];
        // Each edge is computed from the full product, so rounding does not build up: height 100
        // over 3 levels gives edges 0, 33, 66 and 100.
        const int y1 = top + (i * bandHeight) / n;
        const int y2 = top + ((i + 1) * bandHeight) / n;
        canvas.setBrushColor(level.color);
        canvas.fillRect({left, y1, left + bandWidth, y2});
    }
}

// One label per interval boundary, top to bottom, each centred on its tick by the height
// of "A".
void CColorBar::drawLabels(CDisplayInterface& canvas) {
    const unsigned m = ruler->scaleCount;
    const double vmax = ruler->levels[ruler->levelCount - 1].upper;
    const double vmin = ruler->levels[0].lower;
    // A scale from 0 to 10 with 4 intervals gets the labels 10, 7.5, 5, 2.5 and 0, from top to
    // bottom.
    const double valueStep = (vmax - vmin) / m;
    const double pixelStep = static_cast<double>(bandHeight) / m;
    updateFormat();
    const int yOffset = top - canvas.textHeight(L"A") / 2;
    const int labelX = left + bandWidth + 2 * gap + 1;
    canvas.setPenColor(getColor());
    for (unsigned j = 0; j <= m; ++j) {
        const double value = vmax - j * valueStep;
        // Each offset comes from j times the unrounded step, so truncation does not add up down
        // the column.
        const int dy = static_cast<int>(j * pixelStep);
        canvas.textOut(labelX, yOffset + dy, format.format(value));
        canvas.line(left + bandWidth, top + dy, left + bandWidth + 2, top + dy);
    }
}
