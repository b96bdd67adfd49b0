#pragma once

#include <QImage>
#include <QRect>

// The rectangle of the picture's pixels that are not the black background.
inline QRect drawnRect(const QImage& picture) {
    QRect r;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & 0xFFFFFF) != 0)
                r |= QRect(x, y, 1, 1);
    return r;
}
