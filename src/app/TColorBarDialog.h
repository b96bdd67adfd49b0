#pragma once

#include "app/TApplyDialog.h"

class CBody;
class CRuler;
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSize;

// Edits the colour scale of the shown contour: its range or automatic range, the number of
// labels and colour levels, the labels' precision and notation, and whether the range is kept
// over the opening of a file. Shown modally; it writes straight into the scale and has the
// application object show the subject again.
class TColorBarDialog : public TApplyDialog {
    Q_OBJECT
public:
    TColorBarDialog(QWidget* parent, CBody* body);

    // Writes the boxes into the scale in their order; a box that is not a number stops there.
    void applySettings();

    CBody* body;
    // The scale of the last show; null without a model or an active scale.
    CRuler* ruler = nullptr;

    QCheckBox* CBAutoRange = nullptr;
    QLineEdit* EDRangeMax = nullptr;
    QLineEdit* EDRangeMin = nullptr;
    QLineEdit* EDNumScale = nullptr;
    QLineEdit* EDNumGrade = nullptr;
    QLineEdit* EDPrecision = nullptr;
    QCheckBox* CBExponent = nullptr;
    QCheckBox* CBFixedRange = nullptr;
    QPushButton* BTOk = nullptr;
    QPushButton* BTApply = nullptr;
    QPushButton* BTCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void applyOnEnter() override { applySettings(); }

private:
    // Labels in the first column, boxes in the second; check boxes may reach into the third.
    static constexpr int fieldColumn = 1;
    static constexpr int columnCount = 3;

    void buildLayout();
    void fitRangeBoxes();
    QGridLayout* rows() const;
    QCheckBox* addCheckBox(const QString& text, int row);
    QLineEdit* addField(const QString& label, int row);
    QPushButton* addButton(QHBoxLayout* row, const QString& caption, const QSize& least);
    void FormShow();
    void CBAutoRangeClick();
    void BTOkClick();
    void showRange(double max, double min);
};
