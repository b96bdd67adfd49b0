#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QString>

#include <utility>
#include <vector>

class QTextLayout;

// The main window's message pane: read-only text that only grows, to millions of lines when a
// reader reports every line of a large file. The text is one buffer with the offsets where its
// lines begin, and only the lines in sight are laid out and painted, so a line costs its
// characters and one offset however long the pane grows. Lines are not wrapped; tabs stop
// every 80 pixels. The mouse selects by character across lines (double-click: a word); the
// selection stays shown without the focus.
class CMessagePane final : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CMessagePane(QWidget* parent = nullptr);

    // Adds the text after the last character; each "\n" in it begins a new line. The view and
    // the selection stay where they are.
    void append(const QString& text);
    // Back to one empty line, nothing selected.
    void clear();
    QString toPlainText() const { return text; }
    qsizetype lineCount() const { return static_cast<qsizetype>(lineStarts.size()); }
    // The text of one line, without its line break.
    QString line(qsizetype index) const;

    QString selectedText() const;
    void select(qsizetype anchorOffset, qsizetype caretOffset);
    void selectAll();
    // Puts the selected text on the clipboard; nothing without a selection.
    void copy() const;
    // Shows the last line and its end.
    void scrollToEnd();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void measureFrom(qsizetype from);
    void countLines();
    void updateScrollBars();
    int lineHeight() const;
    void layOut(QTextLayout& layout, qsizetype index) const;
    double paintLine(QPainter& painter, qsizetype index, QPointF origin) const;
    qsizetype lineOfOffset(qsizetype offset) const;
    qsizetype lineEnd(qsizetype index) const;
    // The text offset under a point of the viewport; points outside fall on the nearest line.
    qsizetype offsetAt(QPoint point) const;
    std::pair<qsizetype, qsizetype> selection() const;
    void dragTo(QPoint point);
    void offerSelection() const;

    QString text;
    // Where each line begins in text; a line ends one before the next begins.
    std::vector<qsizetype> lineStarts{0};
    // Widths in pixels, counted as the text arrives from the font's average character width and
    // the tab stops, and widened when a painted line turns out wider (wide characters).
    int widest = 0;
    int lastLineWidth = 0;
    int characterWidth = 8;
    qsizetype anchor = 0;
    qsizetype caret = 0;
    bool dragging = false;
    // Scrolls a drag that has left the viewport on towards the pointer.
    QBasicTimer dragScroll;
};
