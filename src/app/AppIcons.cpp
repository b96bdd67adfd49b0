/*
 * Builds icons at run time: browser icons come from the current style's folder and file pictures,
 * and tool-button icons paint a short glyph as bold text.
 */
#include "app/AppIcons.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

QIcon browserGroupIcon() {
    return QApplication::style()->standardIcon(QStyle::SP_DirIcon);
}

QIcon browserLeafIcon() {
    return QApplication::style()->standardIcon(QStyle::SP_FileIcon);
}

QIcon glyphIcon(const QString& glyph) {
    QPixmap picture(20, 20);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QFont font = painter.font();
    // Glyphs longer than one character get the smaller size so they fit inside the 20-pixel
    // square.
    font.setPixelSize(glyph.size() > 1 ? 10 : 15);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(40, 40, 120));
    painter.drawText(picture.rect(), Qt::AlignCenter, glyph);
    return QIcon(picture);
}
