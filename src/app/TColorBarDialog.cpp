#include "app/TColorBarDialog.h"

#include "app/CBody.h"
#include "app/DialogButtons.h"
#include "app/EditNumbers.h"
#include "foundation/MessageException.h"
#include "model/values/CRuler.h"
#include "view/qt/EventGuard.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TColorBarDialog::TColorBarDialog(QWidget* parent, CBody* body) : TApplyDialog(parent), body(body) {
    buildLayout();
    connect(CBAutoRange, &QCheckBox::clicked, this,
            [this] { guardEvent([this] { CBAutoRangeClick(); }); });
    connect(BTApply, &QPushButton::clicked, this,
            [this] { guardEvent([this] { applySettings(); }); });
    connect(BTOk, &QPushButton::clicked, this, [this] { guardEvent([this] { BTOkClick(); }); });
    connect(BTCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TColorBarDialog::buildLayout() {
    setFixedSize(330, 264);
    CBAutoRange = new QCheckBox(QStringLiteral("Auto Rage"), this);
    CBAutoRange->move(120, 8);
    CBAutoRange->setChecked(true);
    EDRangeMax = addField(QStringLiteral("_max"), 31);
    EDRangeMin = addField(QStringLiteral("_min"), 59);
    EDNumScale = addField(QStringLiteral("Number of Scale"), 87);
    EDNumGrade = addField(QStringLiteral("Number of Grade"), 115);
    EDPrecision = addField(QStringLiteral("Precision"), 143);
    CBExponent = new QCheckBox(QStringLiteral("Exponent"), this);
    CBExponent->move(120, 169);
    CBFixedRange = new QCheckBox(QStringLiteral("Fix the range when opening file."), this);
    CBFixedRange->move(120, 192);
    BTOk = makeDialogButton(this, QStringLiteral("OK"), {48, 225, 77, 24});
    BTApply = makeDialogButton(this, QStringLiteral("Apply"), {136, 225, 77, 24});
    BTCancel = makeDialogButton(this, QStringLiteral("Cancel"), {224, 225, 73, 24});
}

// The labels are right-aligned against their box.
QLineEdit* TColorBarDialog::addField(const QString& label, int y) {
    auto* text = new QLabel(label, this);
    text->setGeometry(0, y + 3, 116, 16);
    text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* edit = new QLineEdit(this);
    edit->setGeometry(120, y, 117, 20);
    return edit;
}

void TColorBarDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    guardEvent([this] { FormShow(); });
}

void TColorBarDialog::FormShow() {
    if (body == nullptr)
        return;
    ruler = body->getCurrentRuler();
    if (ruler == nullptr)
        return;
    CBAutoRange->setChecked(ruler->autoRange);
    EDRangeMax->setEnabled(!ruler->autoRange);
    EDRangeMin->setEnabled(!ruler->autoRange);
    if (ruler->autoRange)
        showRange(ruler->dataMax, ruler->dataMin);
    else
        showRange(ruler->max, ruler->min);
    EDNumScale->setText(QString::number(ruler->scaleCount));
    EDNumGrade->setText(QString::number(ruler->levelCount));
    EDPrecision->setText(QString::number(ruler->precision));
    CBExponent->setChecked(ruler->exponent);
    CBFixedRange->setChecked(ruler->fixedRange);
}

void TColorBarDialog::showRange(double max, double min) {
    EDRangeMax->setText(QString::number(max, 'g', 15));
    EDRangeMin->setText(QString::number(min, 'g', 15));
}

void TColorBarDialog::CBAutoRangeClick() {
    const bool automatic = CBAutoRange->isChecked();
    EDRangeMax->setEnabled(!automatic);
    EDRangeMin->setEnabled(!automatic);
    if (automatic && ruler != nullptr)
        showRange(ruler->dataMax, ruler->dataMin);
}

// Counts outside 1 to 1000 and precisions outside 0 to 15 are refused like a text that is no
// number: a scale of billions of levels, no level at all or a negative precision in the labels'
// format would not draw. So is an entered range whose maximum is not above its minimum (it
// would colour nothing and label every level alike); the range is written only as a whole.
void TColorBarDialog::applySettings() {
    if (ruler == nullptr)
        return;
    const double min = editNumbers::single(EDRangeMin, L"_min");
    const double max = editNumbers::single(EDRangeMax, L"_max");
    if (!CBAutoRange->isChecked() && !(max > min))
        throw MessageException(L"\"_max\" must be greater than \"_min\".");
    ruler->min = min;
    ruler->max = max;
    ruler->autoRange = CBAutoRange->isChecked();
    ruler->scaleCount =
        static_cast<unsigned>(editNumbers::whole(EDNumScale, L"Number of Scale", 1, 1000));
    ruler->setLevelCount(
        static_cast<unsigned>(editNumbers::whole(EDNumGrade, L"Number of Grade", 1, 1000)));
    ruler->precision = editNumbers::whole(EDPrecision, L"Precision", 0, 15);
    ruler->exponent = CBExponent->isChecked();
    ruler->fixedRange = CBFixedRange->isChecked();
    ruler->rebuildLevels();
    const std::wstring title = ruler->title;
    if (body != nullptr)
        body->setContourSubject(title);
}

void TColorBarDialog::BTOkClick() {
    applySettings();
    accept();
}
