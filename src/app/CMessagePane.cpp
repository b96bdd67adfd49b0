/*
 * A read-only scrolling text pane that keeps all its text in one string, along with a list of the
 * offsets where lines start. It paints only the lines in view, laying out each one as it is
 * painted. An append measures only the new characters, to extend the line starts and an estimate
 * of the widest line counted in average character widths with tab stops; painting widens that
 * estimate when real glyphs turn out wider. The selection is an anchor offset and a caret offset,
 * set by press, drag, double click or select-all. The vertical scroll bar counts lines and the
 * horizontal one pixels.
 */
#include "app/CMessagePane.h"

#include <QClipboard>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <QTimerEvent>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Pixels between the viewport's edge and the text.
constexpr int margin = 4;
// The tab stop distance in pixels, used both by the width count and by the text layout so the two
// agree.
constexpr int tabStop = 80;
// Past this many pixels a line counts no wider, so that no count overflows.
constexpr int widthLimit = INT_MAX / 4;

bool inWord(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

} // namespace

CMessagePane::CMessagePane(QWidget* parent) : QAbstractScrollArea(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    // At least 1, so the width count and the horizontal single step never stay at zero.
    characterWidth = std::max(1, fontMetrics().averageCharWidth());
    updateScrollBars();
}

void CMessagePane::append(const QString& more) {
    // Only the appended tail is measured; earlier line starts and widths stay valid because text
    // is only ever added at the end. Append does not scroll the pane.
    const qsizetype from = text.size();
    text += more;
    measureFrom(from);
    updateScrollBars();
    viewport()->update();
}

void CMessagePane::clear() {
    text.clear();
    // The selection collapses to offset 0, so no offset points past the emptied text.
    anchor = caret = 0;
    countLines();
    updateScrollBars();
    viewport()->update();
}

void CMessagePane::countLines() {
    // There is always at least one line, starting at 0, even when the text is empty.
    lineStarts.assign(1, 0);
    widest = 0;
    lastLineWidth = 0;
    measureFrom(0);
}

// One pass over the new characters, the only per-character work an append does.
void CMessagePane::measureFrom(qsizetype from) {
    const QChar* c = text.constData();
    for (qsizetype i = from; i < text.size(); ++i) {
        if (c[i] == u'\n') {
            lineStarts.push_back(i + 1);
            lastLineWidth = 0;
            continue;
        }
        // A tab jumps to the next multiple of tabStop: at width 100 it gives (100/80+1)*80 = 160,
        // and at exactly 80 it also gives 160, so a tab never stays in place. Any other character
        // adds the average character width.
        lastLineWidth = std::min(widthLimit, c[i] == u'\t' ? (lastLineWidth / tabStop + 1) * tabStop
                                                           : lastLineWidth + characterWidth);
        widest = std::max(widest, lastLineWidth);
    }
}

int CMessagePane::lineHeight() const {
    return std::max(1, fontMetrics().height());
}

void CMessagePane::updateScrollBars() {
    const QSize size = viewport()->size();
    // The number of whole lines that fit below the top margin, at least 1. The vertical range is
    // the count of lines beyond the last page: 30 lines with 10 shown give 0..20.
    const int shown = std::max(1, (size.height() - margin) / lineHeight());
    const qsizetype hidden = std::max<qsizetype>(0, lineCount() - shown);
    verticalScrollBar()->setRange(0, static_cast<int>(std::min<qsizetype>(hidden, INT_MAX)));
    verticalScrollBar()->setPageStep(shown);
    verticalScrollBar()->setSingleStep(1);
    // The horizontal range lets the widest line plus both margins scroll fully into view.
    horizontalScrollBar()->setRange(0, std::max(0, widest + 2 * margin - size.width()));
    horizontalScrollBar()->setPageStep(size.width());
    horizontalScrollBar()->setSingleStep(characterWidth);
}

QString CMessagePane::line(qsizetype index) const {
    const qsizetype start = lineStarts[static_cast<std::size_t>(index)];
    return text.mid(start, lineEnd(index) - start);
}

qsizetype CMessagePane::lineEnd(qsizetype index) const {
    const auto next = static_cast<std::size_t>(index) + 1;
    // A line ends just before the next line's start, which leaves out its '\n'; the last line ends
    // at the end of the text.
    return next < lineStarts.size() ? lineStarts[next] - 1 : text.size();
}

qsizetype CMessagePane::lineOfOffset(qsizetype offset) const {
    // upper_bound finds the first line start past the offset, and the line before it holds the
    // offset. An offset on a '\n' belongs to the line that the '\n' ends.
    const auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset);
    return static_cast<qsizetype>(after - lineStarts.begin()) - 1;
}

std::pair<qsizetype, qsizetype> CMessagePane::selection() const {
    return std::minmax(anchor, caret);
}

QString CMessagePane::selectedText() const {
    const auto [start, end] = selection();
    return text.mid(start, end - start);
}

void CMessagePane::select(qsizetype anchorOffset, qsizetype caretOffset) {
    // Both offsets are clamped into the text, so later mid() calls stay in range.
    anchor = std::clamp<qsizetype>(anchorOffset, 0, text.size());
    caret = std::clamp<qsizetype>(caretOffset, 0, text.size());
    viewport()->update();
}

void CMessagePane::selectAll() {
    select(0, text.size());
}

void CMessagePane::copy() const {
    if (anchor != caret)
        QGuiApplication::clipboard()->setText(selectedText());
}

// On X11 a selection is also offered for the middle button's paste, as text panes do there.
void CMessagePane::offerSelection() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (anchor != caret && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void CMessagePane::scrollToEnd() {
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    QScrollBar* across = horizontalScrollBar();
    const int end = lastLineWidth + 2 * margin;
    const int width = viewport()->width();
    // Horizontally the pane moves only when the end of the last line lies past the right edge or
    // in the left half of the view, and then it puts that end at the right edge. For example, with
    // width 400, line end 1000 and value 0, 1000 > 400, so the value becomes 600.
    if (end - across->value() > width || end < across->value() + width / 2)
        across->setValue(end - width);
}

// Each line is laid out alone, without wrapping and with the same tab distance as the width count,
// so painting and hit testing agree.
void CMessagePane::layOut(QTextLayout& layout, qsizetype index) const {
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(tabStop);
    layout.setText(line(index));
    layout.setFont(font());
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
}

// Returns the line's width as laid out.
double CMessagePane::paintLine(QPainter& painter, qsizetype index, QPointF origin) const {
    QTextLayout layout;
    layOut(layout, index);
    const QTextLine row = layout.lineAt(0);
    const auto [from, to] = selection();
    const qsizetype start = lineStarts[static_cast<std::size_t>(index)];
    const qsizetype end = lineEnd(index);
    QList<QTextLayout::FormatRange> selected;
    // The selection clipped to this line, as offsets within the line. With selection 5..12 and a
    // line spanning 8..20, the range starts at 0 and is 4 long.
    if (from < end && to > start) {
        QTextLayout::FormatRange range;
        range.start = static_cast<int>(std::max(from, start) - start);
        range.length = static_cast<int>(std::min(to, end) - start) - range.start;
        range.format.setBackground(palette().brush(QPalette::Highlight));
        range.format.setForeground(palette().brush(QPalette::HighlightedText));
        selected.append(range);
    }
    layout.draw(&painter, origin, selected);
    // A selected line break shows as a character's width after the line.
    if (from <= end && to > end)
        painter.fillRect(
            QRectF(origin.x() + row.naturalTextWidth(), origin.y(), characterWidth, row.height()),
            palette().brush(QPalette::Highlight));
    return row.naturalTextWidth();
}

void CMessagePane::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const int height = lineHeight();
    const double x = margin - horizontalScrollBar()->value();
    double wider = widest;
    int y = margin;
    // Painting starts at the line the vertical scroll bar names and stops at the viewport's bottom
    // edge.
    for (qsizetype i = verticalScrollBar()->value(); i < lineCount() && y < viewport()->height();
         ++i, y += height)
        wider = std::max(wider, paintLine(painter, i, QPointF(x, y)));
    // Characters wider than the average (CJK) make a line longer than it was counted.
    if (wider > widest) {
        // The widest width only grows here and is clamped like the counted widths; the scroll bars
        // take it at once.
        widest = static_cast<int>(std::min<double>(widthLimit, std::ceil(wider)));
        updateScrollBars();
    }
}

void CMessagePane::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

// Widths were counted in the old font's characters: count them again.
void CMessagePane::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() != QEvent::FontChange)
        return;
    characterWidth = std::max(1, fontMetrics().averageCharWidth());
    // Every line is measured again, and the line starts are rebuilt from scratch.
    countLines();
    updateScrollBars();
}

void CMessagePane::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        offerSelection();
    } else if (event->matches(QKeySequence::MoveToStartOfDocument)) {
        verticalScrollBar()->setValue(0);
        horizontalScrollBar()->setValue(0);
    } else if (event->matches(QKeySequence::MoveToEndOfDocument)) {
        scrollToEnd();
    } else {
        QAbstractScrollArea::keyPressEvent(event);
    }
}

qsizetype CMessagePane::offsetAt(QPoint point) const {
    // A point above the top margin counts as the line before the first one shown, so dragging
    // above the text reaches upward. The line index is clamped to the existing lines.
    const int row = point.y() < margin ? -1 : (point.y() - margin) / lineHeight();
    const qsizetype index =
        std::clamp<qsizetype>(verticalScrollBar()->value() + row, 0, lineCount() - 1);
    QTextLayout layout;
    layOut(layout, index);
    const double x = point.x() - margin + horizontalScrollBar()->value();
    // xToCursor gives the position within the line for the content x, which adds the horizontal
    // scroll offset back in.
    return lineStarts[static_cast<std::size_t>(index)] + layout.lineAt(0).xToCursor(x);
}

void CMessagePane::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const qsizetype offset = offsetAt(event->position().toPoint());
    // With Shift the old anchor stays and the selection extends to the click; a plain click
    // collapses the selection to the clicked offset.
    select(event->modifiers() & Qt::ShiftModifier ? anchor : offset, offset);
    dragging = true;
}

void CMessagePane::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging)
        return;
    const QPoint point = event->position().toPoint();
    dragTo(point);
    // While the pointer is outside the viewport, a 50 ms timer keeps calling dragTo, which scrolls
    // one step toward the pointer and extends the selection each time.
    if (viewport()->rect().contains(point))
        dragScroll.stop();
    else if (!dragScroll.isActive())
        dragScroll.start(50, this);
}

void CMessagePane::dragTo(QPoint point) {
    const QRect inside = viewport()->rect();
    if (point.y() < inside.top())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (point.y() > inside.bottom())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    if (point.x() < inside.left())
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (point.x() > inside.right())
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // Scrolling happens before the offset is measured, so the selection reaches the line that was
    // just scrolled in.
    select(anchor, offsetAt(point));
}

void CMessagePane::timerEvent(QTimerEvent* event) {
    // The pointer position is read from the cursor, because a timer event carries no position.
    if (event->timerId() == dragScroll.timerId())
        dragTo(viewport()->mapFromGlobal(QCursor::pos()));
    else
        QAbstractScrollArea::timerEvent(event);
}

void CMessagePane::mouseReleaseEvent(QMouseEvent* event) {
    // The selection is offered to the X11 selection only once, when the drag ends.
    if (event->button() == Qt::LeftButton && dragging) {
        dragging = false;
        dragScroll.stop();
        offerSelection();
    }
}

void CMessagePane::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const qsizetype offset = offsetAt(event->position().toPoint());
    const qsizetype index = lineOfOffset(offset);
    const qsizetype start = lineStarts[static_cast<std::size_t>(index)];
    const qsizetype end = lineEnd(index);
    qsizetype first = offset;
    qsizetype last = offset;
    // The selection grows left and right from the clicked offset over letters, digits and
    // underscores, staying inside the line. A click between two non-word characters selects
    // nothing.
    while (first > start && inWord(text[first - 1]))
        --first;
    while (last < end && inWord(text[last]))
        ++last;
    select(first, last);
    // dragging is cleared so that moves after the double click do not turn the word selection into
    // a drag.
    dragging = false;
    offerSelection();
}
