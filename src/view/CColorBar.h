#pragma once

#include "foundation/CFormatFloat.h"
#include "view/CDocumentNode.h"

class CRuler;

// The colour bar of a scale: a column of bands, one per level, the highest at the top, value
// labels with ticks to its right and the scale's title and unit above. Ticks take the first
// colour, text the third; the labels the node's size, the headings one point more.
class CColorBar : public CDocumentLeaf {
public:
    CColorBar(CEventInterface* owner, CRuler* ruler, int left, int top, int bandWidth,
              int bandHeight)
        : CDocumentLeaf(owner), ruler(ruler), left(left), top(top), bandWidth(bandWidth),
          bandHeight(bandHeight) {}

    void accept(CDocumentVisitor& visitor) override { visitor.visitColorBar(this); }
    void getRect(TRectangle& out) override { out = rect; }
    // Measured through the program's canvas; a bar without a scale throws
    // NullPointerException.
    void getExtent(TRectangle& out) override;
    int getLeft() override { return rect.left; }
    int getTop() override { return rect.top; }
    int getWidth() override { return rect.right - rect.left; }
    int getHeight() override { return rect.bottom - rect.top; }

    // Both tell the document.
    void setRuler(CRuler* value);
    void setBarHeight(int height);
    // The label format from the scale's precision and exponent flag.
    CFormatFloat& updateFormat();
    // The tops of the title and unit lines; without a scale they throw NullPointerException.
    int titleTop() const;
    int unitTop() const;
    // Draws the bar; nothing without a scale, levels, label intervals or band height.
    void draw(CDisplayInterface& canvas);

    CRuler* ruler;
    int left;
    int top;
    int bandWidth;
    int bandHeight;
    int lineHeight = 19;
    TRectangle rect;
    CFormatFloat format;
    int gap = 3;

private:
    void requireRuler() const;
    bool drawable() const;
    void drawBands(CDisplayInterface& canvas);
    void drawLabels(CDisplayInterface& canvas);
};
