#pragma once

#include "app/TApplyDialog.h"

class CBody;
class QLineEdit;
class QPushButton;

// Scales the current model along x, y and z by factors relative to the model as loaded; the
// application object keeps them for every later load. Modeless.
class TResizeDialog : public TApplyDialog {
    Q_OBJECT
public:
    TResizeDialog(QWidget* parent, CBody* body);

    // All three boxes are read (z, y, x) before anything is scaled.
    void applyFactors();

    CBody* body;
    QLineEdit* EDXfactor = nullptr;
    QLineEdit* EDYfactor = nullptr;
    QLineEdit* EDZfactor = nullptr;
    QPushButton* BTOk = nullptr;
    QPushButton* BTApply = nullptr;
    QPushButton* BTCancel = nullptr;
    QPushButton* BTReset = nullptr;

protected:
    void applyOnEnter() override { applyFactors(); }

private:
    QLineEdit* addFactor(const QString& label, int y);
    void BTResetClick();
};
