/*
 * Routes the platform error box to Qt's critical message box, parented to the active window when
 * there is one.
 */
#include "app/QtErrorBox.h"

#include "platform/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

void installQtErrorBox() {
    platform::setErrorBoxHook([](const std::wstring& text, const std::wstring& caption) {
        QMessageBox::critical(QApplication::activeWindow(), QString::fromStdWString(caption),
                              QString::fromStdWString(text));
    });
}
