#include "app/QtErrorBox.h"
#include "app/ShellDialogs.h"
#include "app/TAboutBox.h"
#include "app/TVelmoraForm.h"
#include "foundation/ErrorMessage.h"
#include "foundation/Information.h"
#include "foundation/MessageException.h"
#include "view/qt/TGLPaintBox.h"

#include <QApplication>
#include <QString>
#include <QStringList>
#include <clocale>
#include <exception>
#include <memory>

namespace {

// The main window is shown before the about box is made: the view's rendering context comes
// with the first show, and the application object that the about box has made needs it.
int run(QApplication& app) {
    TVelmoraForm form;
    form.show();
    form.getPaintBox()->waitForContext(5000);
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    TAboutBox aboutBox(&form, arguments);
    createShellDialogs(form);
    return app.exec();
}

} // namespace

int main(int argc, char** argv) {
    TGLPaintBox::setDefaultSurfaceFormat();
    QApplication app(argc, argv);
    // Numbers are read and written in the C locale, whatever the user's.
    std::setlocale(LC_NUMERIC, "C");
    installQtErrorBox();
    try {
        return run(app);
    } catch (const MessageException& e) {
        showErrorMessage(e.message, displayName);
    } catch (const std::exception& e) {
        showErrorMessage(QString::fromLocal8Bit(e.what()).toStdWString(), displayName);
    } catch (...) {
        showErrorMessage(std::wstring(), displayName);
    }
    // The error was shown; the caller still learns that the run failed.
    return 1;
}
