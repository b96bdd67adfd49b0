#pragma once

#include <QDialog>

class CBody;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QScrollBar;
class QStackedWidget;

// A window that would move a clip plane of the view: of its controls only the scroll bar acts,
// placing the lower y clip plane across the model's bounds. No command shows it.
class TClipPlaneForm : public QDialog {
    Q_OBJECT
public:
    TClipPlaneForm(QWidget* parent, CBody* body);

    // The scroll bar's position as a fraction of its range plus one.
    void ScrollBar1Change();
    // The first clip plane on or off with "Reverse"; no control is bound to it.
    void CheckBox1Click();

    CBody* body;
    QLineEdit* ClipPlane1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QStackedWidget* PageControl1 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QLineEdit* Edit2 = nullptr;

private:
    void buildNamePart();
    void buildNormalPage();
    void buildLocationPart();
};
