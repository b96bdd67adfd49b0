#pragma once

#include "view/qt/TGLPaintBox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

// A drag over the view, as the mouse makes it: press, a move with the button held, release.
// The left button turns the picture (or draws a frame), the right one pans it.
inline void drag(TGLPaintBox* view, QPoint from, QPoint to,
                 Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(view, button, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), view->mapToGlobal(QPointF(to)), Qt::NoButton,
                     button, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, button, {}, to);
}
