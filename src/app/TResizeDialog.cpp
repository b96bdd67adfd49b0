/*
 * Builds a fixed-size dialog with three factor boxes and OK, Apply, Cancel and Reset, placed at
 * absolute positions without layouts. Apply and OK read all three boxes through
 * `editNumbers::nonZero`, scale the model through the application object and repaint; Reset puts
 * every box back to 1 and applies at once.
 */
#include "app/TResizeDialog.h"

#include "app/CBody.h"
#include "app/DialogButtons.h"
#include "app/EditNumbers.h"
#include "view/qt/EventGuard.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TResizeDialog::TResizeDialog(QWidget* parent, CBody* body) : TApplyDialog(parent), body(body) {
    setWindowTitle(QStringLiteral("Resize"));
    // A fixed size, because every child has an absolute position.
    setFixedSize(295, 179);
    move(300, 400);
    // The rows lie 28 pixels apart: 40, 68 and 96.
    EDXfactor = addFactor(QStringLiteral("x factor"), 40);
    EDYfactor = addFactor(QStringLiteral("y factor"), 68);
    EDZfactor = addFactor(QStringLiteral("z factor"), 96);
    BTOk = makeDialogButton(this, QStringLiteral("OK"), {37, 137, 77, 24});
    BTApply = makeDialogButton(this, QStringLiteral("Apply"), {120, 137, 77, 24});
    BTCancel = makeDialogButton(this, QStringLiteral("Cancel"), {203, 137, 73, 24});
    BTReset = makeDialogButton(this, QStringLiteral("Reset"), {203, 8, 73, 24});
    connect(BTApply, &QPushButton::clicked, this,
            [this] { guardEvent([this] { applyFactors(); }); });
    connect(BTOk, &QPushButton::clicked, this, [this] {
        guardEvent([this] {
            applyFactors();
            accept();
        });
    });
    // Cancel applies nothing; scaling done earlier by Apply stays.
    connect(BTCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BTReset, &QPushButton::clicked, this,
            [this] { guardEvent([this] { BTResetClick(); }); });
}

QLineEdit* TResizeDialog::addFactor(const QString& label, int y) {
    auto* text = new QLabel(label, this);
    // The label starts 3 pixels below the box and is right-aligned against the box's left edge at
    // x = 100.
    text->setGeometry(0, y + 3, 96, 16);
    text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Each box starts at 1, the factor that leaves the model as loaded.
    auto* edit = new QLineEdit(QStringLiteral("1"), this);
    edit->setGeometry(100, y, 81, 21);
    return edit;
}

// The model is never scaled by 0 (nothing could bring it back): a 0 is refused like a text that
// is no number, so the user learns why nothing changed.
void TResizeDialog::applyFactors() {
    if (body == nullptr)
        return;
    const double z = editNumbers::nonZero(EDZfactor, L"z factor");
    const double y = editNumbers::nonZero(EDYfactor, L"y factor");
    const double x = editNumbers::nonZero(EDXfactor, L"x factor");
    body->resize(x, y, z);
    body->repaint();
}

// Back to the size as loaded.
void TResizeDialog::BTResetClick() {
    for (QLineEdit* edit : {EDXfactor, EDYfactor, EDZfactor})
        edit->setText(QStringLiteral("1"));
    // Applied right away, so the model itself returns to its loaded size, not only the boxes.
    applyFactors();
}
