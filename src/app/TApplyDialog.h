#pragma once

#include <QDialog>

// A dialog in which Enter, typed in any of its boxes or on the dialog itself, applies what the
// boxes hold and leaves the dialog open; no button is pressed by Enter.
class TApplyDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    virtual void applyOnEnter() = 0;
    void keyPressEvent(QKeyEvent* event) override;
};
