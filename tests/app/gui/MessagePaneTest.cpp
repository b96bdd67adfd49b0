#include "app/CMessagePane.h"
#include "app/CMessageWindow.h"
#include "support/gui/GuiTest.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// A shown window with a message pane in the main window's font and a second widget to take
// the focus away.
struct Window {
    Window() {
        auto* column = new QVBoxLayout(&window);
        pane = new CMessagePane;
        QFont font(QStringLiteral("monospace"));
        font.setStyleHint(QFont::TypeWriter);
        font.setPixelSize(13);
        pane->setFont(font);
        other = new QLineEdit;
        column->addWidget(pane);
        column->addWidget(other);
        window.resize(400, 160);
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
    }

    // The point of the viewport in the middle of a line's height, x pixels into the text.
    QPoint at(int line, int x) const {
        const int height = pane->fontMetrics().height();
        return QPoint(4 + x - pane->horizontalScrollBar()->value(),
                      4 + (line - pane->verticalScrollBar()->value()) * height + height / 2);
    }
    int advance(const QString& text) const { return pane->fontMetrics().horizontalAdvance(text); }
    bool atEnd() const {
        return pane->verticalScrollBar()->value() == pane->verticalScrollBar()->maximum();
    }

    QWidget window;
    CMessagePane* pane = nullptr;
    QLineEdit* other = nullptr;
    bool exposed = false;
};

bool showsColour(const QImage& picture, QColor colour) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) == colour)
                return true;
    return false;
}

} // namespace

class MessagePaneTest : public QObject {
    Q_OBJECT
private slots:
    void appendsReadBackLineByLine() {
        CMessagePane pane;
        QCOMPARE(pane.lineCount(), 1);
        pane.append(QStringLiteral("Loading "));
        pane.append(QStringLiteral("\"a.nas\" ... Done.\n\nx\twidth"));
        pane.append(QStringLiteral("\n"));
        QCOMPARE(pane.toPlainText(), QStringLiteral("Loading \"a.nas\" ... Done.\n\nx\twidth\n"));
        QCOMPARE(pane.lineCount(), 4);
        QCOMPARE(pane.line(0), QStringLiteral("Loading \"a.nas\" ... Done."));
        QCOMPARE(pane.line(1), QString());
        QCOMPARE(pane.line(2), QStringLiteral("x\twidth"));
        QCOMPARE(pane.line(3), QString());
        pane.clear();
        QCOMPARE(pane.toPlainText(), QString());
        QCOMPARE(pane.lineCount(), 1);
    }

    // Press on one line, drag to another, release: the clipboard gets exactly the characters
    // between, line breaks included; shift-click moves the end, Ctrl+A takes everything, and a
    // double-click takes a word. Tabs stand at 80-pixel stops.
    void theMouseSelectsAcrossLinesAndCopyTakesExactlyThat() {
        Window w;
        QVERIFY(w.exposed);
        w.pane->append(QStringLiteral("\nfirst line\nsecond\tline\nthird"));
        QWidget* port = w.pane->viewport();
        // Through the window, as the display sends them: the press also focuses the pane, so
        // that Ctrl+C reaches it.
        w.other->setFocus();
        QWindow* window = w.window.windowHandle();
        const QPoint start = port->mapTo(&w.window, w.at(1, w.advance("fir") + 1));
        const QPoint end = port->mapTo(&w.window, w.at(3, w.advance("thi") + 1));
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        QCOMPARE(w.window.focusWidget(), w.pane);
        QTest::mouseMove(window, end);
        QTest::mouseRelease(window, Qt::LeftButton, {}, end);
        QApplication::clipboard()->clear();
        w.pane->copy();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("st line\nsecond\tline\nthi"));

        QTest::mouseClick(port, Qt::LeftButton, Qt::ShiftModifier, w.at(2, 80 + w.advance("li")));
        QCOMPARE(w.pane->selectedText(), QStringLiteral("st line\nsecond\tli"));
        QTest::mouseDClick(port, Qt::LeftButton, {}, w.at(2, w.advance("sec")));
        QCOMPARE(w.pane->selectedText(), QStringLiteral("second"));
        w.pane->setFocus();
        QTest::keyClick(w.pane, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(w.pane->selectedText(), w.pane->toPlainText());

        // Without the focus the selection is still painted.
        w.other->setFocus();
        QCOMPARE(w.window.focusWidget(), w.other);
        const QColor highlight = w.pane->palette().color(QPalette::Highlight);
        QVERIFY(showsColour(port->grab().toImage(), highlight));
        w.pane->select(0, 0);
        QVERIFY(!showsColour(port->grab().toImage(), highlight));
    }

    // println shows the end and takes the focus; print leaves the view and the focus alone,
    // whether the posts go in at once or are held back until the event loop is back.
    void theViewFollowsPrintlnButNotPrint() {
        Window w;
        QVERIFY(w.exposed);
        CMessageWindow messages(w.pane);
        for (int i = 0; i < 50; ++i)
            messages.println(L"line " + std::to_wstring(i));
        QVERIFY(w.atEnd() && w.pane->verticalScrollBar()->maximum() > 0);
        QCOMPARE(w.window.focusWidget(), w.pane);
        for (int burst : {1, CMessageWindow::immediatePosts + 1}) {
            w.pane->verticalScrollBar()->setValue(0);
            w.other->setFocus();
            for (int i = 0; i < burst; ++i)
                messages.print(L"\nprinted");
            messages.finishPosts();
            QCOMPARE(w.pane->verticalScrollBar()->value(), 0);
            QCOMPARE(w.window.focusWidget(), w.other);
            for (int i = 0; i < burst; ++i)
                messages.println(L"shown");
            messages.finishPosts();
            QVERIFY(w.atEnd());
            QCOMPARE(w.window.focusWidget(), w.pane);
        }
        QCOMPARE(w.pane->lineCount(), 1 + 50 + 2 * (1 + CMessageWindow::immediatePosts + 1));
        QCOMPARE(w.pane->line(51), QStringLiteral("printed"));
    }

    // A line wider than the pane brings the horizontal scroll bar; showing the end of a long
    // last line scrolls across to it.
    void longLinesScrollAcross() {
        Window w;
        QVERIFY(w.exposed);
        CMessageWindow messages(w.pane);
        messages.println(std::wstring(200, L'x'));
        QTest::qWait(1);
        QVERIFY(w.pane->horizontalScrollBar()->isVisible());
        QVERIFY(w.pane->horizontalScrollBar()->maximum() >= w.advance(QString(200, 'x')) - 400);
        QCOMPARE(w.pane->horizontalScrollBar()->value(), w.pane->horizontalScrollBar()->maximum());
        messages.println(L"short");
        QCOMPARE(w.pane->horizontalScrollBar()->value(), 0);
    }

    // A reader reporting a million lines: every one is kept and the view ends on the last.
    void aMillionLinesAreKept() {
        Window w;
        QVERIFY(w.exposed);
        CMessageWindow messages(w.pane);
        for (int i = 0; i < 1'000'000; ++i)
            messages.println(L"Unknown label. : " + std::to_wstring(i));
        messages.finishPosts();
        QCOMPARE(w.pane->lineCount(), 1'000'001);
        QCOMPARE(w.pane->line(1), QStringLiteral("Unknown label. : 0"));
        QCOMPARE(w.pane->line(1'000'000), QStringLiteral("Unknown label. : 999999"));
        QVERIFY(w.atEnd());
        QTest::mouseClick(w.pane->viewport(), Qt::LeftButton, {}, w.at(1'000'000, 0));
        QTest::mouseClick(w.pane->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          w.at(1'000'000, w.advance("Unknown")));
        QCOMPARE(w.pane->selectedText(), QStringLiteral("Unknown"));
    }
};

namespace {
RegisterGuiTest<MessagePaneTest> registerMessagePaneTest;
}

#include "MessagePaneTest.moc"
