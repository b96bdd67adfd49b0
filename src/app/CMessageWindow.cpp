#include "app/CMessageWindow.h"

#include <GL/gl.h>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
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

CMessageWindow::CMessageWindow(QPlainTextEdit* pane)
    : pane(pane), finisher(std::make_unique<QTimer>()) {
    if (pane != nullptr) {
        pane->setReadOnly(true);
        // Nothing in a read-only pane is undone; the undo history held a copy of every line.
        pane->setUndoRedoEnabled(false);
    }
    finisher->setSingleShot(true);
    finisher->setInterval(0);
    QObject::connect(finisher.get(), &QTimer::timeout, [this] { finishPosts(); });
}

CMessageWindow::~CMessageWindow() {
    finishPosts();
}

// Inserting at the end costs what is inserted, however long the pane has grown.
bool CMessageWindow::append(const std::wstring& text) {
    if (!finisher->isActive())
        finisher->start();
    if (pending.isEmpty() && ++postsSinceLoop <= immediatePosts) {
        QTextCursor end(pane->document());
        end.movePosition(QTextCursor::End);
        end.insertText(paneText(text));
        return true;
    }
    if (pending.isEmpty())
        scrollBeforeHeld = pane->verticalScrollBar()->value();
    pending += paneText(text);
    return false;
}

void CMessageWindow::showEnd() {
    QTextCursor caret = pane->textCursor();
    caret.movePosition(QTextCursor::End);
    pane->setTextCursor(caret);
    pane->ensureCursorVisible();
    pane->setFocus();
}

void CMessageWindow::finishPosts() {
    finisher->stop();
    postsSinceLoop = 0;
    if (pending.isEmpty())
        return;
    QTextCursor end(pane->document());
    end.movePosition(QTextCursor::End);
    end.insertText(pending);
    pending.clear();
    if (followEnd)
        showEnd();
    else
        pane->verticalScrollBar()->setValue(scrollBeforeHeld);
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
    const int scroll = pane->verticalScrollBar()->value();
    if (append(text))
        pane->verticalScrollBar()->setValue(scroll);
}

void CMessageWindow::printMatrices(const std::wstring& title) {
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
