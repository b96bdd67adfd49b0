#pragma once

#include <QRect>
#include <QString>

class QPushButton;
class QWidget;

// A push button that Enter does not press: the dialogs give Enter a meaning of their own.
QPushButton* makeDialogButton(QWidget* parent, const QString& caption, const QRect& geometry);
