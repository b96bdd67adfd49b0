#include "app/CMessageWindow.h"

#include "app/CMessagePane.h"
#include "view/CViewControl.h"

#include <GL/gl.h>
#include <QTimer>
#include <cstdio>

CMessageWindow* messageWindow = nullptr;

namespace {

// The text up to its first zero character, as the pane of a C string would take it.
QString paneText(const std::wstring& text) {
    return QString::fromStdWString(text.substr(0, text.find(L'\0')));
}

std::wstring matrixEntry(double value) {
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%.3E", value);
    return std::wstring(text, text + (n > 0 ? n : 0));
}

} // namespace

CMessageWindow::CMessageWindow(CMessagePane* pane)
    : pane(pane), finisher(std::make_unique<QTimer>()) {
    finisher->setSingleShot(true);
    finisher->setInterval(0);
    QObject::connect(finisher.get(), &QTimer::timeout, [this] { finishPosts(); });
}

CMessageWindow::~CMessageWindow() {
    finishPosts();
}

bool CMessageWindow::append(const std::wstring& text) {
    if (!finisher->isActive())
        finisher->start();
    if (pending.isEmpty() && ++postsSinceLoop <= immediatePosts) {
        pane->append(paneText(text));
        return true;
    }
    pending += paneText(text);
    return false;
}

void CMessageWindow::showEnd() {
    pane->scrollToEnd();
    pane->setFocus();
}

void CMessageWindow::finishPosts() {
    finisher->stop();
    postsSinceLoop = 0;
    if (pending.isEmpty())
        return;
    pane->append(pending);
    pending.clear();
    if (followEnd)
        showEnd();
    followEnd = false;
}

void CMessageWindow::println(const std::wstring& text) {
    if (pane == nullptr)
        return;
    if (append(L"\n" + text))
        showEnd();
    else
        followEnd = true;
}

void CMessageWindow::print(const std::wstring& text) {
    if (pane == nullptr)
        return;
    append(text);
}

// Qt makes contexts of its own current when it composes the window: the view's is made current
// again before its matrices are read. A view without a context has none to print.
void CMessageWindow::printMatrices(const std::wstring& title, CViewControl& view) {
    if (!view.isContextReady())
        return;
    view.GLEnableCurrent();
    double projection[16];
    double modelview[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    println(title + L"  Projection                                  Modeling");
    for (int i = 0; i < 4; ++i) {
        std::wstring line;
        for (int j = 0; j < 4; ++j)
            line += (j > 0 ? L"\t" : L"") + matrixEntry(projection[4 * i + j]);
        line += L"\t\t";
        for (int j = 0; j < 4; ++j)
            line += (j > 0 ? L"\t" : L"") + matrixEntry(modelview[4 * i + j]);
        println(line);
    }
}
