#pragma once

#include "view/CDisplayInterface.h"
#include "view/CGLDrawAgent.h"
#include "view/qt/CBitmap.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <memory>
#include <vector>

class QPainter;

// The overlay canvas: a 2048 x 2048 offscreen picture painted with QPainter, without
// antialiasing, so that black stays exactly black: it is the transparent colour. After a
// repaint the top-left overlay area is turned into an RGBA image (black transparent, anything
// else opaque), which every frame lays over the GL picture at the view's top-left corner. A
// view larger than the canvas gets the canvas's part of the overlay only.
class CDisplayInterfaceBC : public CDisplayInterface {
public:
    static constexpr int canvasSize = 2048;

    CDisplayInterfaceBC();
    ~CDisplayInterfaceBC() override;
    CDisplayInterfaceBC(const CDisplayInterfaceBC&) = delete;
    CDisplayInterfaceBC& operator=(const CDisplayInterfaceBC&) = delete;

    void setFontColor(COLORREF color) override { fontColor = color; }
    void setPenColor(COLORREF color) override { penColor = color; }
    void setBrushColor(COLORREF color) override { brushColor = color; }
    void setBackground(COLORREF color) override { background = color; }
    COLORREF getBackground() const override { return background; }
    void setFontName(const std::wstring& name) override;
    void setFontSize(int points) override;
    // The text goes through code page 932 as the program's narrow texts do.
    void textOut(int x, int y, const std::wstring& text) override;
    void textOutWide(int x, int y, const std::wstring& text);
    int textWidth(const std::wstring& text) override;
    int textHeight(const std::wstring& text) override;
    int getWidth() const override { return canvasSize; }
    int getHeight() const override { return canvasSize; }
    void blit(int viewWidth, int viewHeight) override;
    void toRGBA() override;
    void clear() override;
    void fillRect(const TRectangle& rect) override;
    void line(int x1, int y1, int x2, int y2) override;

    // The overlay area; the next blit places the picture again.
    void setSize(int newWidth, int newHeight);
    int areaWidth() const;
    int areaHeight() const;
    bool getHasContent() const { return hasContent; }
    const std::vector<unsigned char>& getRGBA() const { return rgba; }
    CBitmap& getBitmap() { return bitmap; }

private:
    // The painter is made on the first drawing and ended before the picture is read or filled.
    QPainter& painter();
    void endPainting();
    // Fonts need the GUI application: the font is made when text is first drawn or measured.
    const QFont& currentFont();
    void convertArea(const unsigned char* rows);

    CBitmap bitmap;
    std::unique_ptr<QPainter> activePainter;
    std::unique_ptr<QFont> font;
    QString fontName;
    int fontPoints = 10;
    std::vector<unsigned char> rgba;
    CGLDrawAgent agent;
    int width = 0;
    int height = 0;
    bool hasContent = false;
    COLORREF background = 0;
    COLORREF fontColor = 0xFFFFFF;
    COLORREF penColor = 0xFFFFFF;
    COLORREF brushColor = 0;
};
