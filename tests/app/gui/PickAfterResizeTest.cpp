#include "ModelWindow.h"
#include "app/TResizeDialog.h"
#include "support/gui/GuiTest.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The bracket's plate (elements 1 to 24 over x 0 to 60, y 0 to 40) picked, resized in the
// dialog and picked again, as a user does it: each pick names the element drawn under the
// mouse, wherever the resize put it.

namespace {

const QString samplePath = QStringLiteral(VELMORA_TEST_DATA "/../../samples/bracket.nas");

// The resize dialog given the x factor: Apply (or Reset), Cancel, then Fit, as in the menu.
void resizeX(ModelWindow& app, const QString& factor, bool reset = false) {
    app.form.menu().MIScale->trigger();
    auto* dialog = static_cast<TResizeDialog*>(app.form.resizeDialog());
    dialog->EDXfactor->setText(factor);
    QTest::mouseClick(reset ? dialog->BTReset : dialog->BTApply, Qt::LeftButton);
    QTest::mouseClick(dialog->BTCancel, Qt::LeftButton);
    app.form.menu().MIFitScreen->trigger();
}

// Picking is switched on for the one click and off again.
QString picked(ModelWindow& app, double x, double y) {
    app.form.menu().MIPickAndInspect->trigger();
    const QString printed = app.pick(x, y);
    app.form.menu().MIPickAndInspect->trigger();
    return printed;
}

} // namespace

class PickAfterResizeTest : public QObject {
    Q_OBJECT
private slots:
    void aPickAfterAResizeNamesTheElementWhereItIsDrawn() {
        ModelWindow app;
        QVERIFY(app.exposed);
        app.openFromDialog(samplePath);
        QVERIFY(app.errors.empty());
        QVERIFY(picked(app, 5.0, 5.0).contains("Element[1]    Component[1]\"plate\""));

        // Element 12 spans x 20 to 30 as loaded, 24 the plate's right end, 50 to 60.
        const struct {
            const char* factor;
            bool reset;
            double x, y;
            const char* element; // none: the point lies beside the plate
        } picks[] = {{"2", false, 116.7352, 36.5525, "24"},
                     {"2", false, 58.0, 36.5, "12"},
                     {"2", true, 58.0, 36.5, "24"},
                     {"2", true, 116.7352, 36.5525, nullptr}};
        for (const auto& p : picks) {
            resizeX(app, p.factor, p.reset);
            const QString printed = picked(app, p.x, p.y);
            const QString where = QString("x %1%2 at (%3, %4):\n")
                                      .arg(p.factor, p.reset ? " reset" : "")
                                      .arg(p.x)
                                      .arg(p.y);
            if (p.element == nullptr) {
                QVERIFY2(!printed.contains("Element[") && printed.contains("Mouse Cursor("),
                         qPrintable(where + printed));
            } else {
                const QString line = QString("Element[%1]    Component[1]\"plate\"").arg(p.element);
                QVERIFY2(printed.contains(line), qPrintable(where + printed));
            }
        }
    }
};

namespace {
RegisterGuiTest<PickAfterResizeTest> registerPickAfterResizeTest;
}

#include "PickAfterResizeTest.moc"
