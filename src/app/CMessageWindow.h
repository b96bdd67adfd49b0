#pragma once

#include "foundation/CPostMessage.h"

#include <QString>

#include <memory>
#include <string>

class QPlainTextEdit;
class QTimer;

// The message sink of the windowed program: posts go to the end of the main window's message
// pane. Each line begins with its own line break, so the pane's first line stays empty and a
// print after a println continues the line the println began. Errors and warnings posted as
// such are dropped: readers write their own "Error : " lines with println.
class CMessageWindow : public CPostMessage {
public:
    // The pane is the main window's; it is made read-only, which hides its caret.
    explicit CMessageWindow(QPlainTextEdit* pane);
    ~CMessageWindow();
    CMessageWindow(const CMessageWindow&) = delete;
    CMessageWindow& operator=(const CMessageWindow&) = delete;

    // Appends a line break and the text, scrolls to it and gives the pane the focus.
    void println(const std::wstring& text) override;
    // Appends the text after the last character; scrolling and focus stay.
    void print(const std::wstring& text) override;
    void error(const std::wstring&) override {}
    void warning(const std::wstring&) override {}
    // The current OpenGL projection and model-view matrices, one column of each per line.
    void printMatrices(const std::wstring& title);

    // Lays out what was posted since the last layout and scrolls as the last post asked.
    // Runs by itself once the event loop is back; the text is in the pane at once.
    void finishPosts();

private:
    void append(const std::wstring& text);

    QPlainTextEdit* pane;
    // Posts go into one edit block of the pane's document that stays open until the event
    // loop is back: laying the pane out after every line cost tens of microseconds a line,
    // which a reader reporting a million lines turned into minutes.
    QString pending;
    std::unique_ptr<QTimer> finisher;
    int scrollBeforeBatch = 0;
    bool followEnd = false;
};

// The message window, from the application object's constructor to its destructor; null
// otherwise. The main window writes to it directly.
extern CMessageWindow* messageWindow;
