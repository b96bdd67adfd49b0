/*
 * Makes a button at a fixed rectangle that is never the default and is not made default by focus.
 */
#include "app/DialogButtons.h"

#include <QPushButton>

QPushButton* makeDialogButton(QWidget* parent, const QString& caption, const QRect& geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}
