/*
 * Keeps and paints the overlay's shapes. drawXor adds a shape, or removes an equal one already
 * listed, and then asks for a repaint. paintEvent draws every listed shape in white, each with its
 * own pen and brush style. The widget lets mouse events pass through to the view beneath and
 * paints no background.
 */
#include "view/qt/TSelectionOverlay.h"

#include <QPainter>
#include <algorithm>

TSelectionOverlay::TSelectionOverlay(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
}

void TSelectionOverlay::drawXor(const Shape& shape) {
    // A rectangle without area or a line without length draws nothing, so erases nothing.
    const TRect& r = shape.rect;
    if (shape.line ? (r.left == r.right && r.top == r.bottom)
                   : (r.left == r.right || r.top == r.bottom))
        return;
    // Shapes compare on all four fields, so erasing needs the exact shape that was drawn before.
    const auto found = std::find(shown.begin(), shown.end(), shape);
    if (found != shown.end())
        shown.erase(found);
    else
        shown.push_back(shape);
    update();
}

void TSelectionOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (const Shape& shape : shown) {
        painter.setPen(QPen(Qt::white, 0, shape.pen));
        painter.setBrush(QBrush(Qt::white, shape.brush));
        const TRect& r = shape.rect;
        // A rectangle's corners may come in any order, so they are sorted first. The far edge is
        // pulled in by one pixel, since a QRect built from two points includes both. Example: left
        // 10 and right 4 span x from 4 to 9.
        if (shape.line)
            painter.drawLine(r.left, r.top, r.right, r.bottom);
        else
            painter.drawRect(
                QRect(QPoint(std::min(r.left, r.right), std::min(r.top, r.bottom)),
                      QPoint(std::max(r.left, r.right) - 1, std::max(r.top, r.bottom) - 1)));
    }
}
