#pragma once

#include "view/qt/TGLPaintBox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

// A left-button drag over the view, as the mouse makes it: press, a move with the button held,
// release.
inline void drag(TGLPaintBox* view, QPoint from, QPoint to) {
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), view->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
}
