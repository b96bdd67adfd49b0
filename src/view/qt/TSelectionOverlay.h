#pragma once

#include "view/GLViewTypes.h"

#include <QWidget>
#include <vector>

// A transparent widget laid over the GL view that shows the selection frame or line. A GL
// widget has no front buffer to draw into with an XOR pen, so each XOR draw is kept as a shape:
// drawing a shape that is shown erases it, any other shape is added.
class TSelectionOverlay : public QWidget {
    Q_OBJECT
public:
    struct Shape {
        TRect rect;
        bool line = false; // a line from (left, top) to (right, bottom), else a rectangle
        Qt::PenStyle pen = Qt::SolidLine;
        Qt::BrushStyle brush = Qt::NoBrush;

        bool operator==(const Shape&) const = default;
    };

    explicit TSelectionOverlay(QWidget* parent);

    void drawXor(const Shape& shape);
    const std::vector<Shape>& shapes() const { return shown; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Shape> shown;
};
