#include "app/TColorBarDialog.h"

#include "app/CBody.h"
#include "app/DialogButtons.h"
#include "app/EditNumbers.h"
#include "foundation/MessageException.h"
#include "model/values/CRuler.h"
#include "view/qt/EventGuard.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

TColorBarDialog::TColorBarDialog(QWidget* parent, CBody* body) : TApplyDialog(parent), body(body) {
    buildLayout();
    connect(CBAutoRange, &QCheckBox::clicked, this,
            [this] { guardEvent([this] { CBAutoRangeClick(); }); });
    connect(BTApply, &QPushButton::clicked, this,
            [this] { guardEvent([this] { applySettings(); }); });
    connect(BTOk, &QPushButton::clicked, this, [this] { guardEvent([this] { BTOkClick(); }); });
    connect(BTCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The controls keep their order and places, a column of boxes with their labels right-aligned
// before them, but every size comes from the font in use: the dialog is as large as its texts
// need, whatever the platform's font, and follows a change of it.
void TColorBarDialog::buildLayout() {
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setContentsMargins(16, 8, 16, 15);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(6);
    grid->setColumnMinimumWidth(fieldColumn, 117);
    grid->setColumnStretch(columnCount - 1, 1);
    CBAutoRange = addCheckBox(QStringLiteral("Auto Rage"), 0);
    CBAutoRange->setChecked(true);
    EDRangeMax = addField(QStringLiteral("_max"), 1);
    EDRangeMin = addField(QStringLiteral("_min"), 2);
    EDNumScale = addField(QStringLiteral("Number of Scale"), 3);
    EDNumGrade = addField(QStringLiteral("Number of Grade"), 4);
    EDPrecision = addField(QStringLiteral("Precision"), 5);
    CBExponent = addCheckBox(QStringLiteral("Exponent"), 6);
    CBFixedRange = addCheckBox(QStringLiteral("Fix the range when opening file."), 7);
    grid->setRowMinimumHeight(8, 4);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(11);
    buttons->addStretch();
    BTOk = addButton(buttons, QStringLiteral("OK"), {77, 24});
    BTApply = addButton(buttons, QStringLiteral("Apply"), {77, 24});
    BTCancel = addButton(buttons, QStringLiteral("Cancel"), {73, 24});
    buttons->addStretch();
    grid->addLayout(buttons, 9, 0, 1, columnCount);
    fitRangeBoxes();
}

// The range boxes are wide enough for the longest number the dialog writes into them: fifteen
// significant digits with a sign and a point, plain down to 1e-4 and with a three-digit
// exponent beyond. Around its text a box needs what its size hint adds to the seventeen 'x' it
// is reckoned for, and one character more for the cursor and the glyphs' bearings.
void TColorBarDialog::fitRangeBoxes() {
    const QFontMetrics metrics = EDRangeMax->fontMetrics();
    QChar widest = u'0';
    for (char16_t digit = u'1'; digit <= u'9'; ++digit) {
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest))
            widest = QChar(digit);
    }
    const QString digits(14, widest);
    const int text = std::max(metrics.horizontalAdvance(QStringLiteral("-0.000") + widest + digits),
                              metrics.horizontalAdvance(QStringLiteral("-") + widest + u'.' +
                                                        digits + QStringLiteral("e-308")));
    const int x = metrics.horizontalAdvance(u'x');
    const int width = EDRangeMax->sizeHint().width() - 17 * x + text + x;
    EDRangeMax->setMinimumWidth(width);
    EDRangeMin->setMinimumWidth(width);
}

void TColorBarDialog::changeEvent(QEvent* event) {
    TApplyDialog::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitRangeBoxes();
}

QGridLayout* TColorBarDialog::rows() const {
    return static_cast<QGridLayout*>(layout());
}

// A check box reaches past the boxes when its text is longer than they are wide.
QCheckBox* TColorBarDialog::addCheckBox(const QString& text, int row) {
    auto* box = new QCheckBox(text, this);
    rows()->addWidget(box, row, fieldColumn, 1, columnCount - fieldColumn);
    return box;
}

QLineEdit* TColorBarDialog::addField(const QString& label, int row) {
    auto* text = new QLabel(label, this);
    text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rows()->addWidget(text, row, 0);
    auto* edit = new QLineEdit(this);
    rows()->addWidget(edit, row, fieldColumn);
    return edit;
}

QPushButton* TColorBarDialog::addButton(QHBoxLayout* row, const QString& caption,
                                        const QSize& least) {
    QPushButton* button = makeDialogButton(this, caption, QRect(QPoint(), least));
    button->setMinimumSize(least);
    row->addWidget(button);
    return button;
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
