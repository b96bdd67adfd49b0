#pragma once

#include "foundation/ColorRef.h"

#include <string>
#include <vector>

// A rectangle in canvas pixels: left, top, right, bottom, y growing downward.
struct TRectangle {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The 2-D canvas that the overlay document is drawn on. Text is placed by its top-left corner;
// a filled rectangle leaves out its right and bottom edges and a line its end point.
class CDisplayInterface {
public:
    virtual ~CDisplayInterface() = default;

    virtual void setFontColor(COLORREF color) = 0;
    virtual void setPenColor(COLORREF color) = 0;
    virtual void setBrushColor(COLORREF color) = 0;
    virtual void setBackground(COLORREF color) = 0;
    virtual COLORREF getBackground() const = 0;
    virtual void setFontName(const std::wstring& name) = 0;
    // In points at 96 dots per inch.
    virtual void setFontSize(int points) = 0;
    virtual void textOut(int x, int y, const std::wstring& text) = 0;
    // Line k at y + k * (the first line's height + gap).
    virtual void textLines(int x, int y, const std::vector<std::wstring>& lines, int gap);
    virtual int textWidth(const std::wstring& text) = 0;
    virtual int textHeight(const std::wstring& text) = 0;
    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;
    // Lays the converted overlay over the GL picture of a view of that size.
    virtual void blit(int viewWidth, int viewHeight) = 0;
    // Turns the overlay area into the image that blit lays over the picture.
    virtual void toRGBA() = 0;
    // Fills the whole canvas with the background colour.
    virtual void clear() = 0;
    virtual void fillRect(const TRectangle& rect) = 0;
    virtual void line(int x1, int y1, int x2, int y2) = 0;

protected:
    CDisplayInterface() = default;
    CDisplayInterface(const CDisplayInterface&) = default;
    CDisplayInterface& operator=(const CDisplayInterface&) = default;
};

// The application's overlay canvas, through which the colour bar measures its texts; null
// while there is none.
extern CDisplayInterface* displayInterface;
