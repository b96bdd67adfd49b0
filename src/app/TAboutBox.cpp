#include "app/TAboutBox.h"

#include "app/TVelmoraForm.h"
#include "foundation/CStaticMethod.h"
#include "foundation/Information.h"
#include "view/qt/TGLPaintBox.h"

#include <GL/gl.h>
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextCursor>
#include <string>

namespace {

// The view's context is current for the call: the string comes from the view's driver.
std::wstring openGLVersion(TGLPaintBox* view) {
    view->GLEnableCurrent();
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version != nullptr ? CStaticMethod::multiByteToWide(version) : std::wstring();
}

} // namespace

TAboutBox::TAboutBox(TVelmoraForm* mainForm, const QStringList& arguments) : QDialog(mainForm) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(339, 211);
    LBName = new QLabel(this);
    LBName->setGeometry(84, 23, 190, 56);
    QFont nameFont(QStringLiteral("Arial"));
    nameFont.setBold(true);
    nameFont.setPixelSize(48);
    LBName->setFont(nameFont);
    Image1 = new QLabel(this);
    Image1->setGeometry(30, 27, 48, 48);
    Image1->setPixmap(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(89, 85, 185, 65);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setBackgroundRole(QPalette::Button);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(132, 172, 77, 21);
    connect(Button1, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });

    mainForm->createBody(arguments);
    setWindowTitle(QString::fromStdWString(displayName));
    LBName->setText(QString::fromStdWString(L" " + displayName));
    Memo1->appendPlainText(QString::fromStdWString(displayName + L" ver." + versionText));
    Memo1->appendPlainText(QString());
    Memo1->appendPlainText(
        QString::fromStdWString(L"OpenGL ver." + openGLVersion(mainForm->getPaintBox())));
    mainForm->setAboutBox(this);
}

// The memo keeps its caret after the last line it was given, and scrolls to it: every showing
// starts at the first line, the program's name and version.
void TAboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Memo1->moveCursor(QTextCursor::Start);
    Memo1->ensureCursorVisible();
}
