#include "app/TApplyDialog.h"

#include "view/qt/EventGuard.h"

#include <QKeyEvent>

// Enter stops here, so QDialog neither accepts nor presses a button; every other key goes on to
// QDialog.
void TApplyDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        guardEvent([this] { applyOnEnter(); });
        return;
    }
    QDialog::keyPressEvent(event);
}
