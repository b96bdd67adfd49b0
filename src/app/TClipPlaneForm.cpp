/*
 * Builds a clip-plane dialog with its controls at fixed positions, in three parts: the name and
 * definition, a paged normal-vector area, and the location controls. Moves of the scroll bar reach
 * the body through the event guard as a fraction of the bar's range. The check-box handler also
 * acts on the body, but no connection to it is made here. Every call to the body is skipped when
 * the form holds no body.
 */
#include "app/TClipPlaneForm.h"

#include "app/CBody.h"
#include "app/DialogButtons.h"
#include "view/qt/EventGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>

namespace {

QLabel* label(QWidget* parent, const QString& text, int x, int y) {
    auto* made = new QLabel(text, parent);
    made->move(x, y);
    return made;
}

QLineEdit* edit(QWidget* parent, const QString& text, const QRect& geometry) {
    auto* made = new QLineEdit(text, parent);
    made->setGeometry(geometry);
    return made;
}

} // namespace

TClipPlaneForm::TClipPlaneForm(QWidget* parent, CBody* body) : QDialog(parent), body(body) {
    setWindowTitle(QStringLiteral("ClipPlaneForm"));
    resize(467, 309);
    buildNamePart();
    buildNormalPage();
    buildLocationPart();
    // All three are made through makeDialogButton, so none of them becomes the default that Enter
    // would press.
    makeDialogButton(this, QStringLiteral("&OK"), {188, 277, 77, 21});
    makeDialogButton(this, QStringLiteral("&Apply"), {280, 277, 77, 21});
    makeDialogButton(this, QStringLiteral("&Cancel"), {372, 277, 77, 21});
    // Runs the handler inside the event guard, so a failure in the body goes to the guard instead
    // of through Qt's signal code.
    connect(ScrollBar1, &QScrollBar::valueChanged, this,
            [this] { guardEvent([this] { ScrollBar1Change(); }); });
}

void TClipPlaneForm::buildNamePart() {
    label(this, QStringLiteral("Name"), 12, 16);
    ClipPlane1 = edit(this, QStringLiteral("ClipPlane1"), {104, 12, 341, 20});
    label(this, QStringLiteral("Difinition by"), 12, 48);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setGeometry(104, 44, 241, 20);
    ComboBox2->addItem(QStringLiteral("Normal Vector"));
}

// Two pages without tabs; the second, the normal vector's, is the one shown.
void TClipPlaneForm::buildNormalPage() {
    PageControl1 = new QStackedWidget(this);
    PageControl1->setGeometry(8, 72, 449, 105);
    // An empty first page fills index 0, so the normal-vector page sits at index 1.
    PageControl1->addWidget(new QWidget(PageControl1));
    auto* page = new QWidget(PageControl1);
    PageControl1->addWidget(page);
    PageControl1->setCurrentWidget(page);
    label(page, QStringLiteral("Normal Vector"), 0, 0);
    ComboBox3 = new QComboBox(page);
    ComboBox3->setGeometry(92, 16, 241, 20);
    ComboBox3->addItems({QStringLiteral("x axis"), QStringLiteral("y axis"),
                         QStringLiteral("z axis"), QStringLiteral("-x axis"),
                         QStringLiteral("-y axis"), QStringLiteral("-z axis")});
    Edit1 = edit(page, QStringLiteral("1,0,0"), {92, 44, 241, 20});
    makeDialogButton(page, QStringLiteral("Select..."), {359, 44, 75, 21});
    CheckBox1 = new QCheckBox(QStringLiteral("Reverse"), page);
    CheckBox1->move(92, 68);
}

void TClipPlaneForm::buildLocationPart() {
    label(this, QStringLiteral("Location"), 12, 184);
    RadioButton2 = new QRadioButton(QStringLiteral("Flexible"), this);
    RadioButton2->move(16, 204);
    // "Flexible" starts checked. The two radio buttons share a parent, so Qt keeps only one of
    // them checked at a time.
    RadioButton2->setChecked(true);
    ScrollBar1 = new QScrollBar(Qt::Horizontal, this);
    ScrollBar1->setGeometry(104, 204, 345, 17);
    // With a range of 0 to 100, the span used in ScrollBar1Change is 101.
    ScrollBar1->setRange(0, 100);
    ScrollBar1->setPageStep(0);
    RadioButton1 = new QRadioButton(QStringLiteral("Base Node"), this);
    RadioButton1->move(16, 232);
    Edit2 = edit(this, QStringLiteral("0,0,0"), {104, 232, 260, 20});
    makeDialogButton(this, QStringLiteral("Select..."), {372, 232, 75, 21});
}

void TClipPlaneForm::ScrollBar1Change() {
    // Without a body the scroll bar still moves, but no plane is placed.
    if (body == nullptr)
        return;
    // Dividing by 101 steps keeps the fraction below 1: value 50 gives 50/101 ≈ 0.495, and value
    // 100 gives ≈ 0.990.
    const double span = static_cast<double>(ScrollBar1->maximum()) - ScrollBar1->minimum() + 1.0;
    body->setClipPlanePosition(ClipPlane::yMin, ScrollBar1->value() / span);
}

void TClipPlaneForm::CheckBox1Click() {
    // The plane follows the box's current state, with checked meaning on.
    if (body != nullptr)
        body->setClipPlaneEnabled(ClipPlane::xMin, CheckBox1->isChecked());
}
