#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TVelmoraForm;

// The about box: the program's name, its version and the OpenGL version of the view. It is
// made once at start, after the main window has been shown, and its making is what makes the
// main window create the application object and open the file named on the command line.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    TAboutBox(TVelmoraForm* mainForm, const QStringList& arguments);

    QLabel* nameLabel() const { return LBName; }
    QPlainTextEdit* memo() const { return Memo1; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* LBName = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
};
