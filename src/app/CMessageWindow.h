#pragma once

#include "foundation/CPostMessage.h"

#include <QString>

#include <memory>
#include <string>

class CMessagePane;
class CViewControl;
class QTimer;

// The message sink of the windowed program: posts go to the end of the main window's message
// pane. Each line begins with its own line break, so the pane's first line stays empty and a
// print after a println continues the line the println began. Errors and warnings posted as
// such are dropped: readers write their own "Error : " lines with println.
class CMessageWindow final : public CPostMessage {
public:
    // The pane is the main window's.
    explicit CMessageWindow(CMessagePane* pane);
    ~CMessageWindow();
    CMessageWindow(const CMessageWindow&) = delete;
    CMessageWindow& operator=(const CMessageWindow&) = delete;

    // Appends a line break and the text, scrolls to it and gives the pane the focus.
    void println(const std::wstring& text) override;
    // Appends the text after the last character; scrolling and focus stay.
    void print(const std::wstring& text) override;
    void error(const std::wstring&) override {}
    void warning(const std::wstring&) override {}
    // The view's OpenGL projection and model-view matrices, one column of each per line.
    void printMatrices(const std::wstring& title, CViewControl& view);

    // Puts the posts held back since the event loop last ran into the pane in one insertion
    // and scrolls as the last of them asked. Runs by itself once the event loop is back.
    void finishPosts();

    // Posts that reach the pane one by one between two turns of the event loop; later
    // ones are held back for finishPosts.
    static constexpr int immediatePosts = 1000;

private:
    // True when the text went into the pane at once.
    bool append(const std::wstring& text);
    void showEnd();

    CMessagePane* pane;
    // Past the first posts of a burst the text waits here and goes in as one append, with one
    // scroll, once the reader that posts a line per line of its file has finished.
    QString pending;
    std::unique_ptr<QTimer> finisher;
    int postsSinceLoop = 0;
    bool followEnd = false;
};

// The message window, from the application object's constructor to its destructor; null
// otherwise. The main window writes to it directly.
extern CMessageWindow* messageWindow;
