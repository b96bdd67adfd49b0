/*
 * Paints the overlay with QPainter on the CBitmap canvas and turns its top-left area into RGBA
 * pixels that the draw agent lays over the GL picture. Drawing calls make the painter on demand,
 * while clear and toRGBA end it first, so the image is not filled or read while a painter is open
 * on it. The font is built lazily and rebuilt after its name or size changes. The order of use is
 * clear, then the drawing calls, then toRGBA once after a repaint, then blit each frame, which
 * draws only when toRGBA found a non-black pixel.
 */
#include "view/qt/CDisplayInterfaceBC.h"

#include "foundation/CStaticMethod.h"
#include "view/GLViewState.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace {

// COLORREF keeps red in the low byte, green in the next and blue in the third: 0x0000FF gives pure
// red, 0xFFFFFF white.
QColor toQColor(COLORREF c) {
    return {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
            static_cast<int>((c >> 16) & 0xFF)};
}

} // namespace

CDisplayInterfaceBC::CDisplayInterfaceBC() {
    // When the canvas cannot be made, image() stays null and every drawing and measuring call
    // returns early.
    bitmap.create(canvasSize, canvasSize);
}

CDisplayInterfaceBC::~CDisplayInterfaceBC() {
    endPainting();
}

QPainter& CDisplayInterfaceBC::painter() {
    if (activePainter == nullptr) {
        activePainter = std::make_unique<QPainter>(bitmap.image());
        activePainter->setRenderHint(QPainter::Antialiasing, false);
        activePainter->setRenderHint(QPainter::TextAntialiasing, false);
    }
    return *activePainter;
}

void CDisplayInterfaceBC::endPainting() {
    activePainter.reset();
}

const QFont& CDisplayInterfaceBC::currentFont() {
    if (font == nullptr) {
        // The cached font lives until setFontName or setFontSize resets it, so it is built only
        // once between changes.
        font = std::make_unique<QFont>();
        if (!fontName.isEmpty()) {
            font->setFamily(fontName);
        }
        font->setPointSize(fontPoints);
        font->setStyleStrategy(QFont::NoAntialias);
    }
    return *font;
}

void CDisplayInterfaceBC::setFontName(const std::wstring& name) {
    fontName = QString::fromStdWString(name);
    font.reset();
}

void CDisplayInterfaceBC::setFontSize(int points) {
    // An unchanged size keeps the cached font.
    if (points != fontPoints) {
        fontPoints = points;
        font.reset();
    }
}

void CDisplayInterfaceBC::textOut(int x, int y, const std::wstring& text) {
    const std::string narrow = CStaticMethod::wideToMultiByte(text);
    textOutWide(x, y, CStaticMethod::multiByteToWide(narrow.c_str()));
}

void CDisplayInterfaceBC::textOutWide(int x, int y, const std::wstring& text) {
    if (bitmap.image() == nullptr) {
        return;
    }
    QPainter& p = painter();
    p.setFont(currentFont());
    p.setPen(toQColor(fontColor));
    // drawText places text by its baseline; adding the ascent makes y the top edge of the text.
    p.drawText(x, y + QFontMetrics(currentFont(), bitmap.image()).ascent(),
               QString::fromStdWString(text));
}

int CDisplayInterfaceBC::textWidth(const std::wstring& text) {
    if (bitmap.image() == nullptr) {
        return 0;
    }
    return QFontMetrics(currentFont(), bitmap.image())
        .horizontalAdvance(QString::fromStdWString(text));
}

int CDisplayInterfaceBC::textHeight(const std::wstring&) {
    if (bitmap.image() == nullptr) {
        return 0;
    }
    return QFontMetrics(currentFont(), bitmap.image()).height();
}

void CDisplayInterfaceBC::clear() {
    endPainting();
    // The brush returns to the background colour as well, so a later fillRect without
    // setBrushColor paints background.
    brushColor = background;
    if (QImage* image = bitmap.image()) {
        image->fill(toQColor(background));
    }
}

// The right and bottom edges are left out.
void CDisplayInterfaceBC::fillRect(const TRectangle& rect) {
    if (bitmap.image() == nullptr || rect.right <= rect.left || rect.bottom <= rect.top) {
        return;
    }
    // The width is right minus left, so left 2 and right 5 fill columns 2, 3 and 4.
    painter().fillRect(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top),
                       toQColor(brushColor));
}

// Bresenham's steps from the start, the end point itself left out.
void CDisplayInterfaceBC::line(int x1, int y1, int x2, int y2) {
    if (bitmap.image() == nullptr) {
        return;
    }
    QPainter& p = painter();
    // A pen width of 0 draws single pixels.
    p.setPen(QPen(toQColor(penColor), 0));
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    // Traced from (0,0) to (3,1): dx 3, dy -1, error 2, and the loop draws (0,0), (1,0) and (2,1),
    // then stops on reaching (3,1). Equal end points draw nothing.
    int error = dx + dy;
    while (x1 != x2 || y1 != y2) {
        p.drawPoint(x1, y1);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x1 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y1 += sy;
        }
    }
}

void CDisplayInterfaceBC::setSize(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    agent.setRasterPending();
}

int CDisplayInterfaceBC::areaWidth() const {
    // Clamping keeps the area inside the canvas: a 3000-pixel-wide view gives 2048, a negative
    // size 0.
    return std::clamp(width, 0, bitmap.width);
}

int CDisplayInterfaceBC::areaHeight() const {
    return std::clamp(height, 0, bitmap.height);
}

void CDisplayInterfaceBC::toRGBA() {
    endPainting();
    hasContent = false;
    // When there is no picture, the buffer stays all zeros and hasContent false, so blit draws
    // nothing.
    rgba.assign(static_cast<std::size_t>(areaWidth()) * areaHeight() * 4, 0);
    if (const unsigned char* rows = bitmap.readPixels()) {
        convertArea(rows);
    }
}

// The overlay area is the canvas's top-left part: in the bottom-up rows it starts at row
// (canvas height - area height). Black becomes transparent (alpha 255 keeps the picture under
// it), every other colour opaque (alpha 0).
void CDisplayInterfaceBC::convertArea(const unsigned char* rows) {
    const int w = areaWidth();
    const int h = areaHeight();
    const auto rowSize = static_cast<std::size_t>(bitmap.rowSize());
    unsigned char* out = rgba.data();
    for (int r = 0; r < h; ++r) {
        // With a canvas height of 2048 and an area height of 100, r = 0 reads buffer row 1948, the
        // area's bottom line, so the output rows run bottom-up as GL draws them.
        const unsigned char* in = rows + static_cast<std::size_t>(bitmap.height - h + r) * rowSize;
        for (int x = 0; x < w; ++x, in += 3, out += 4) {
            // Blue, green, red become red, green, blue.
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            const bool black = (in[0] | in[1] | in[2]) == 0;
            out[3] = black ? 255 : 0;
            hasContent = hasContent || !black;
        }
    }
}

void CDisplayInterfaceBC::blit(int, int viewHeight) {
    if (bitmap.image() == nullptr) {
        return;
    }
    const int h = areaHeight();
    const GLViewState state = GLViewState::current();
    Point3<float> p;
    // GL's window y counts from the bottom, so the area's bottom-left corner lies h pixels below
    // the view's top, at viewHeight - h; the depth sits just in front of the depth range's near
    // end.
    state.unProject(&p, 0.0, viewHeight - h, 0.000001);
    if (hasContent && !rgba.empty()) {
        agent.drawPixels(areaWidth(), h, p.x, p.y, p.z, rgba.data());
    }
}
