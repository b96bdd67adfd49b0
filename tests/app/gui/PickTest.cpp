#include "../PlateFile.h"
#include "StartedWindow.h"
#include "ViewMouse.h"
#include "app/CBody.h"
#include "app/CMessagePane.h"
#include "app/CMessageWindow.h"
#include "app/TVelmoraForm.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CModel.h"
#include "support/ScratchFile.h"
#include "support/gui/GuiTest.h"
#include "view/qt/TGLPaintBox.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

// What one pick posted: the element's nodes (none when nothing was under the mouse) and the
// model point of the mouse.
struct Pick {
    QString element;
    std::vector<QPointF> nodes;
    QPointF cursor;
};

std::optional<Pick> readPick(const QString& text) {
    static const QRegularExpression elementLine("Element\\[(\\d+)\\]");
    static const QRegularExpression nodeLine("node\\[\\d+\\]\\(([-0-9.]+), ([-0-9.]+), ");
    static const QRegularExpression cursorLine("Mouse Cursor\\(([-0-9.]+), ([-0-9.]+)\\)");
    Pick pick;
    if (const auto m = elementLine.match(text); m.hasMatch())
        pick.element = m.captured(1);
    for (auto it = nodeLine.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        pick.nodes.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    const auto m = cursorLine.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    pick.cursor = QPointF(m.captured(1).toDouble(), m.captured(2).toDouble());
    return pick;
}

// The plate's quads are axis-parallel: the nodes enclose a point when their rectangle,
// widened by the tolerance, holds it.
bool encloses(const std::vector<QPointF>& nodes, QPointF p, double tolerance) {
    if (nodes.size() != 4)
        return false;
    double minX = nodes[0].x(), maxX = minX, minY = nodes[0].y(), maxY = minY;
    for (const QPointF& n : nodes) {
        minX = std::min(minX, n.x());
        maxX = std::max(maxX, n.x());
        minY = std::min(minY, n.y());
        maxY = std::max(maxY, n.y());
    }
    return p.x() >= minX - tolerance && p.x() <= maxX + tolerance && p.y() >= minY - tolerance &&
           p.y() <= maxY + tolerance;
}

// Whether the point lies inside the convex hull of the pixels (they leave no gap of half a
// turn or more around it), or within two pixels of one of them: a click on an element's edge
// may pick either neighbour.
bool withinPixels(const std::vector<QPoint>& pixels, QPoint p) {
    std::vector<double> angles;
    for (const QPoint& q : pixels) {
        if ((q - p).manhattanLength() <= 2)
            return true;
        angles.push_back(std::atan2(q.y() - p.y(), q.x() - p.x()));
    }
    if (angles.size() < 3)
        return false;
    std::sort(angles.begin(), angles.end());
    double gap = angles.front() + 2 * std::numbers::pi - angles.back();
    for (std::size_t i = 1; i < angles.size(); ++i)
        gap = std::max(gap, angles[i] - angles[i - 1]);
    return gap < std::numbers::pi;
}

std::vector<QPoint> changedPixels(const QImage& before, const QImage& after) {
    std::vector<QPoint> changed;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                changed.emplace_back(x, y);
    return changed;
}

// Whether every pixel of the 5 x 5 square around p is background (black) or none is.
enum class Ground { background, drawn, mixed };
Ground groundAround(const QImage& picture, QPoint p) {
    int black = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            black += (picture.pixel(p.x() + dx, p.y() + dy) & 0xFFFFFF) == 0 ? 1 : 0;
    return black == 25 ? Ground::background : black == 0 ? Ground::drawn : Ground::mixed;
}

void wheel(TGLPaintBox* view, int delta) {
    const QPointF centre(view->width() / 2.0, view->height() / 2.0);
    QWheelEvent event(centre, view->mapToGlobal(centre), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &event);
}

// The 100 x 40 plate of 8 x 4 quads opened from the command line with its contour and colour
// bar, turned, zoomed and resized, with pick and inspect switched on. A quarter turn keeps it
// facing the viewer; a drag tilts it.
struct PlateInPickMode {
    explicit PlateInPickMode(bool tilt) : app({QString::fromStdWString(plate.path())}) {
        view = app.form.getPaintBox();
        pane = app.form.getMessagePane();
        if (tilt)
            drag(view, QPoint(300, 200), QPoint(330, 215));
        else
            app.form.menu().MITurnZccw->trigger();
        wheel(view, 120);
        app.form.resize(app.form.width() - 90, app.form.height() + 40);
        QTest::qWait(50);
        app.form.menu().MIPickAndInspect->trigger();
        // The plate's part stays hidden under its contour, as a result model opens: the
        // picked element is drawn highlighted over the contour all the same.
        QVERIFY(!app.form.getBody()->currentModel()->componentGroup->childAt(0)->isVisible());
        app.form.getBody()->repaint();
        plain = view->grabFramebuffer();
    }

    // As a user clicks: the window has shown the last picture, and the event loop has run,
    // before the click comes.
    Pick click(QPoint at) {
        QTest::qWait(20);
        pane->clear();
        QTest::mouseClick(view, Qt::LeftButton, {}, at);
        messageWindow->finishPosts();
        const std::optional<Pick> pick = readPick(pane->toPlainText());
        return pick ? *pick : Pick{};
    }

    // The pixels the last pick's highlight changed.
    std::vector<QPoint> highlight() const { return changedPixels(plain, view->grabFramebuffer()); }

    // One point clicked again and again with others between, then a grid out of step with
    // the elements (so that most points lie well inside one).
    std::vector<QPoint> clicks() const {
        const int w = view->width();
        const int h = view->height();
        const QPoint repeated(w * 2 / 5, h * 3 / 5);
        std::vector<QPoint> points;
        for (const QPoint other :
             {QPoint(w * 4 / 5, h / 3), QPoint(5, 5), QPoint(w / 2, h / 2), QPoint(w - 3, h - 3)})
            points.insert(points.end(), {repeated, other});
        points.push_back(repeated);
        for (int j = 0; j < 9; ++j)
            for (int i = 0; i < 9; ++i)
                points.emplace_back(static_cast<int>(w * (i + 0.3) / 9),
                                    static_cast<int>(h * (j + 0.3) / 9));
        return points;
    }

    ScratchFile plate{plateTecplot(8, 4, 100.0, 40.0), L"plate.tec"};
    Started app;
    TGLPaintBox* view = nullptr;
    CMessagePane* pane = nullptr;
    QImage plain; // the picture without a highlight
};

QString describe(QPoint at, const Pick& pick) {
    return QString("at (%1, %2): element %3, cursor (%4, %5)")
        .arg(at.x())
        .arg(at.y())
        .arg(pick.element)
        .arg(pick.cursor.x())
        .arg(pick.cursor.y());
}

} // namespace

class PickTest : public QObject {
    Q_OBJECT
private slots:
    // Facing the viewer, the plate point under the mouse is the cursor point: every pick, the
    // first and the repeated ones alike, names the element whose nodes enclose it, and
    // highlights that element (the click lies within the pixels the highlight changed).
    void everyPickNamesAndHighlightsTheElementUnderTheCursor() {
        PlateInPickMode plate(false);
        QVERIFY(plate.app.exposed);
        QVERIFY(plate.app.errors.empty());
        // A model unit is a few pixels: a cursor this close to an edge may fall on either side.
        const double tolerance = 0.5;
        int inside = 0;
        for (const QPoint at : plate.clicks()) {
            const Pick pick = plate.click(at);
            const QString where = describe(at, pick);
            const QPointF c = pick.cursor;
            const auto within = [&](double margin) {
                return c.x() > margin && c.x() < 100 - margin && c.y() > margin &&
                       c.y() < 40 - margin;
            };
            if (!within(-tolerance)) {
                QVERIFY2(pick.element.isEmpty(), qPrintable(where));
                continue;
            }
            QVERIFY2(!pick.element.isEmpty() || !within(tolerance), qPrintable(where));
            if (pick.element.isEmpty())
                continue;
            QVERIFY2(encloses(pick.nodes, c, tolerance), qPrintable(where));
            const double u = std::fmod(c.x(), 12.5);
            const double v = std::fmod(c.y(), 10.0);
            if (std::min(u, 12.5 - u) > tolerance && std::min(v, 10.0 - v) > tolerance) {
                ++inside;
                QVERIFY2(encloses(pick.nodes, c, 0.0), qPrintable(where));
            }
            QVERIFY2(withinPixels(plate.highlight(), at), qPrintable(where));
        }
        QVERIFY2(inside > 20, qPrintable(QString::number(inside)));
    }

    // Tilted, the cursor point lies off the plate's plane; the pick still names what is drawn
    // under the mouse: an element over the plate, nothing beside it, the same element for the
    // same point every time, and the highlight around the click.
    void aTiltedPlateIsPickedWhereItIsDrawn() {
        PlateInPickMode plate(true);
        QVERIFY(plate.app.exposed);
        const std::vector<QPoint> clicks = plate.clicks();
        QString repeated;
        int named = 0;
        for (const QPoint at : clicks) {
            const Pick pick = plate.click(at);
            const QString where = describe(at, pick);
            // The colour bar stands on the left, over the plate and its highlight.
            const bool underBar = at.x() < 100;
            const Ground ground = underBar ? Ground::mixed : groundAround(plate.plain, at);
            if (ground == Ground::background)
                QVERIFY2(pick.element.isEmpty(), qPrintable(where));
            if (ground == Ground::drawn)
                QVERIFY2(!pick.element.isEmpty(), qPrintable(where));
            if (at == clicks.front()) {
                repeated = repeated.isEmpty() ? pick.element : repeated;
                QVERIFY2(pick.element == repeated && !repeated.isEmpty(), qPrintable(where));
            }
            if (pick.element.isEmpty() || underBar)
                continue;
            ++named;
            QVERIFY2(withinPixels(plate.highlight(), at), qPrintable(where));
        }
        QVERIFY2(named > 20, qPrintable(QString::number(named)));
    }
};

namespace {
RegisterGuiTest<PickTest> registerPickTest;
}

#include "PickTest.moc"
