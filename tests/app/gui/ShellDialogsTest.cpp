/*
 * GUI tests for the shell's dialogs: the colour-bar dialog, the make-contour window, the resize
 * dialog and the clip-plane window. Each test starts from a WithContour window, which opens a 4 x
 * 2 plate from a scratch file and shows a contour of a value set "z". The tests drive the controls
 * with QTest clicks, key presses and setText. They then check the ruler, the model, the body or
 * the window's list of error texts. The helpers in the anonymous namespace fill boxes, read lists
 * and measure text and layout so that the checks stay short.
 */
#include "../PlateFile.h"
#include "StartedWindow.h"
#include "app/CBody.h"
#include "app/TClipPlaneForm.h"
#include "app/TColorBarDialog.h"
#include "app/TFMMakeContour.h"
#include "app/TResizeDialog.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/tree/ModelLoad.h"
#include "model/values/CAutoFloatValueSet.h"
#include "model/values/CRuler.h"
#include "model/values/CValueSetCollection.h"
#include "support/ScratchFile.h"
#include "support/gui/GuiTest.h"
#include "view/qt/TGLPaintBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <algorithm>
#include <iterator>
#include <optional>

namespace {

// The window with the 4 x 2 plate open and a contour of its value set "z" shown.
struct WithContour : Started {
    // Members are built before this body runs, so plate already names a written file when it is
    // opened here.
    WithContour() {
        openFromDialog(QString::fromStdWString(plate.path()));
        CModel* model = body()->currentModel();
        auto* values = new CAutoFloatValueSet(L"z");
        // Each id from 1 to 15 holds its own number, so the data range is 1 to 15, which is what
        // the colour-bar dialog shows with auto range on.
        for (unsigned id = 1; id <= 15; ++id)
            values->setValue(id, id);
        model->getValueSetCollection()->add(values);
        // The rulers are made only after "z" is in the collection, so a ruler for it exists when
        // the contour is made and when findRuler looks it up below.
        makeValueSetRulers(*model);
        std::vector<CComponentEntity*> components;
        body()->collectComponents(&components);
        body()->makeContour(components, L"z");
        ruler = model->findRuler(L"z");
    }
    CBody* body() const { return form.getBody(); }
    // The last error box's text.
    QString lastError() const {
        // An empty list gives an empty string, so a test's contains() check fails instead of
        // reading past the end.
        return errors.empty() ? QString() : QString::fromStdWString(errors.back());
    }

    // Declared after Started, so the file exists before the constructor body opens it. It stays
    // alive for the whole test so that a later reload can open it again.
    ScratchFile plate{plateNastran(4, 2), L"plate.nas"};
    // Stays null if no ruler named "z" was made; each test checks this before using it.
    CRuler* ruler = nullptr;
};

// Boxes are filled in the order given, one setText each; nothing is applied until a button or key
// is pressed.
void setTexts(const std::vector<std::pair<QLineEdit*, const char*>>& fields) {
    for (const auto& [edit, text] : fields)
        edit->setText(QString::fromLatin1(text));
}

QStringList items(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// The plate is 4 wide in x, so this gives 4 before any scaling; the resize test reads scaling from
// it.
double xExtent(CBody* body) {
    const CFloatBox box = body->currentModel()->getBounds();
    return box.xmax - box.xmin;
}

// The room a control gives its text: a label its contents, a check box what lies beside its
// indicator, a push button what lies inside its bevel. Null for a control without a text.
std::optional<QRect> textRoom(QWidget* control) {
    // A label is checked first because it is not a QAbstractButton; every other control without a
    // button type has no text room.
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->contentsRect();
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (button == nullptr)
        return std::nullopt;
    // The option carries the button's state and text, so the style reports the rectangle it would
    // give that text.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool check = qobject_cast<QCheckBox*>(button) != nullptr;
    return button->style()->subElementRect(
        check ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, button);
}

// Whether the box shows its whole text: it does not scroll when the cursor goes from the first
// character to behind the last.
bool showsWhole(QLineEdit* edit) {
    // If the text is wider than the box, moving the cursor to the end scrolls it, and the two
    // grabs then differ.
    edit->setCursorPosition(0);
    const QImage first = edit->grab().toImage();
    // false moves the cursor without selecting, so no selection highlight makes the images differ.
    edit->end(false);
    return edit->grab().toImage() == first;
}

QString textOf(QWidget* control) {
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    // Called only for controls that textRoom accepted, which are labels or buttons, so this cast
    // holds.
    return static_cast<QAbstractButton*>(control)->text();
}

} // namespace

class ShellDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void theColourBarDialogWritesTheScaleInItsOrder() {
        WithContour app;
        QVERIFY(app.exposed && app.ruler != nullptr);
        app.form.menu().MIColorBar->trigger();
        // The menu hands the dialog to shownModally, so the test shows it itself in order to drive
        // it.
        QCOMPARE(app.shownModally, app.form.colorBarDialog());
        auto* dialog = static_cast<TColorBarDialog*>(app.form.colorBarDialog());
        dialog->show();
        QVERIFY(dialog->CBAutoRange->isChecked() && !dialog->EDRangeMax->isEnabled());
        // With auto range on, the boxes show the range of "z", 1 to 15.
        QCOMPARE(dialog->EDRangeMax->text(), QStringLiteral("15"));
        QCOMPARE(dialog->EDRangeMin->text(), QStringLiteral("1"));

        // Enter applies everything and leaves the dialog open.
        QTest::mouseClick(dialog->CBAutoRange, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(dialog->EDRangeMax->isEnabled());
        setTexts({{dialog->EDRangeMin, "0.1"},
                  {dialog->EDRangeMax, "5"},
                  {dialog->EDNumScale, "4"},
                  {dialog->EDNumGrade, "8"},
                  {dialog->EDPrecision, "3"}});
        QTest::mouseClick(dialog->CBFixedRange, Qt::LeftButton, {}, QPoint(5, 5));
        // Checking the box alone does not change the ruler; only Apply, OK or Return copies it
        // across.
        QVERIFY2(!app.ruler->fixedRange, "the box is read on apply");
        QTest::keyClick(dialog->EDNumGrade, Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        // The minimum passes through a float, so 0.1 arrives as 0.100000001490116…, and a
        // comparison with the double 0.1 would fail.
        QCOMPARE(app.ruler->min, static_cast<double>(0.1f));
        QCOMPARE(app.ruler->max, 5.0);
        QVERIFY(!app.ruler->autoRange && app.ruler->fixedRange);
        QCOMPARE(app.ruler->scaleCount, 4U);
        QCOMPARE(app.ruler->levelCount, 8U);
        QCOMPARE(app.ruler->precision, 3);

        // A bad third box: the first two are written, nothing from it on.
        setTexts({{dialog->EDRangeMin, "1"}, {dialog->EDRangeMax, "2"}, {dialog->EDNumScale, "x"}});
        QTest::mouseClick(dialog->BTApply, Qt::LeftButton);
        QVERIFY(app.lastError().contains("Number of Scale"));
        QCOMPARE(app.ruler->min, 1.0);
        QCOMPARE(app.ruler->max, 2.0);
        QCOMPARE(app.ruler->scaleCount, 4U);

        // Counts and precisions out of range are refused like a text that is no number.
        const std::vector<std::pair<QLineEdit*, const char*>> refused = {
            {dialog->EDNumScale, "0"},    {dialog->EDNumScale, "1001"},
            {dialog->EDNumGrade, "-1"},   {dialog->EDNumGrade, "4000000000"},
            {dialog->EDPrecision, "-1"},  {dialog->EDPrecision, "16"},
            {dialog->EDRangeMax, "1e39"}, {dialog->EDRangeMin, ""},
            {dialog->EDRangeMax, "1"},    {dialog->EDRangeMax, "0.5"}};
        for (const auto& [edit, text] : refused) {
            // Every box is reset to good values first, so each pass has exactly one bad box.
            setTexts({{dialog->EDRangeMin, "1"},
                      {dialog->EDRangeMax, "2"},
                      {dialog->EDNumScale, "4"},
                      {dialog->EDNumGrade, "8"},
                      {dialog->EDPrecision, "3"}});
            edit->setText(QString::fromLatin1(text));
            const std::size_t before = app.errors.size();
            QTest::mouseClick(dialog->BTApply, Qt::LeftButton);
            // Exactly one error box is expected for each refused text.
            QVERIFY2(app.errors.size() == before + 1, text);
            QCOMPARE(app.ruler->levelCount, 8U);
            QCOMPARE(app.ruler->precision, 3);
            QCOMPARE(app.ruler->min, 1.0);
            QCOMPARE(app.ruler->max, 2.0);
        }

        // OK with a bad box stays open; Cancel closes without undoing.
        QTest::mouseClick(dialog->BTOk, Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        QTest::mouseClick(dialog->BTCancel, Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        dialog->show();
        // Reopening shows the ruler's values, so the 2 written earlier is shown and the refused
        // 0.5 is not.
        QCOMPARE(dialog->EDRangeMax->text(), QStringLiteral("2"));
        dialog->EDNumGrade->setText(QStringLiteral("12"));
        QTest::mouseClick(dialog->BTOk, Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(app.ruler->levelCount, 12U);

        // With "Auto Rage" the boxes hold the data's range, which may be one value.
        dialog->show();
        // With auto range on, a minimum equal to the maximum is accepted, whereas min 1 and max 1
        // were refused above without it.
        dialog->CBAutoRange->setChecked(true);
        setTexts({{dialog->EDRangeMin, "3"}, {dialog->EDRangeMax, "3"}});
        const std::size_t before = app.errors.size();
        QTest::mouseClick(dialog->BTApply, Qt::LeftButton);
        QCOMPARE(app.errors.size(), before);
        QVERIFY(app.ruler->autoRange);
    }

    // In the platform's font and in a larger one every text of the colour-bar dialog fits its
    // control, no control covers another or passes the dialog's edge, and the controls keep
    // their order: one row under the other, each label before its box, the buttons in a row.
    // The range boxes show the scale's numbers whole, the longest the dialog writes included.
    void theColourBarDialogShowsEveryTextWhole() {
        WithContour app;
        QVERIFY(app.exposed && app.ruler != nullptr);
        // With auto range off, the boxes show the ruler's own min and max, which the range checks
        // below set directly.
        app.ruler->autoRange = false;
        auto* dialog = static_cast<TColorBarDialog*>(app.form.colorBarDialog());
        for (const double scale : {1.0, 1.5}) {
            QFont font = QApplication::font();
            font.setPointSizeF(font.pointSizeF() * scale);
            dialog->setFont(font);
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            // The pending layout runs now, so the geometries read below belong to the new font.
            QCoreApplication::sendPostedEvents(dialog, QEvent::LayoutRequest);
            const QList<QWidget*> controls =
                dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
            // Sixteen controls: the nine in column, the five labels, Apply and Cancel.
            QCOMPARE(controls.size(), 16);
            for (QWidget* control : controls) {
                const std::optional<QRect> room = textRoom(control);
                const QString name =
                    room ? textOf(control) : QString(control->metaObject()->className());
                QVERIFY2(dialog->rect().contains(control->geometry()), qPrintable(name));
                // Every pair is compared, so an overlap is reported under each of the two
                // controls.
                for (QWidget* other : controls)
                    QVERIFY2(other == control || !other->geometry().intersects(control->geometry()),
                             qPrintable(name));
                if (!room)
                    continue;
                const QFontMetrics metrics = control->fontMetrics();
                QVERIFY2(metrics.horizontalAdvance(name) <= room->width() &&
                             metrics.height() <= room->height(),
                         qPrintable(QString("%1 in %2 x %3 at scale %4")
                                        .arg(name)
                                        .arg(room->width())
                                        .arg(room->height())
                                        .arg(scale)));
            }
            // Top to bottom, each must start below the previous one's bottom edge.
            const QWidget* column[] = {
                dialog->CBAutoRange, dialog->EDRangeMax,   dialog->EDRangeMin,
                dialog->EDNumScale,  dialog->EDNumGrade,   dialog->EDPrecision,
                dialog->CBExponent,  dialog->CBFixedRange, dialog->BTOk};
            for (std::size_t i = 1; i < std::size(column); ++i)
                QVERIFY(column[i]->y() > column[i - 1]->geometry().bottom());
            QList<QLabel*> labels = dialog->findChildren<QLabel*>();
            QCOMPARE(labels.size(), 5);
            for (QLabel* label : labels) {
                // Finds the column control that spans the label's vertical centre at its own left
                // edge, which is the control in the label's row.
                const auto edit = std::find_if(std::begin(column), std::end(column), [&](auto* w) {
                    return w->geometry().contains(w->x(), label->geometry().center().y());
                });
                // The control in that row must be a line edit, and the label must end to its left.
                QVERIFY2(edit != std::end(column) && qobject_cast<const QLineEdit*>(*edit) &&
                             label->geometry().right() < (*edit)->x(),
                         qPrintable(label->text()));
            }
            QVERIFY(dialog->BTApply->y() == dialog->BTOk->y() &&
                    dialog->BTCancel->y() == dialog->BTOk->y());
            QVERIFY(dialog->BTOk->geometry().right() < dialog->BTApply->x() &&
                    dialog->BTApply->geometry().right() < dialog->BTCancel->x());
            // Each number is set as both min and max, so both boxes must show the same text. The
            // list includes long decimals and an exponent form.
            const std::pair<double, const char*> ranges[] = {
                {0.254607766866684, "0.254607766866684"},
                {-100.337997436523, "-100.337997436523"},
                {-0.000888888888888888, "-0.000888888888888888"},
                {-8.88888888888888e-300, "-8.88888888888888e-300"}};
            for (const auto& [number, text] : ranges) {
                // The boxes are filled when the dialog is shown, so it is hidden while the ruler
                // changes and then shown again.
                dialog->hide();
                app.ruler->max = number;
                app.ruler->min = number;
                dialog->show();
                for (QLineEdit* edit : {dialog->EDRangeMax, dialog->EDRangeMin}) {
                    QCOMPARE(edit->text(), QString::fromLatin1(text));
                    QVERIFY2(showsWhole(edit),
                             qPrintable(QString("%1 at scale %2").arg(text).arg(scale)));
                }
            }
            dialog->hide();
        }
    }

    void theMakeContourWindowChoosesByNameAndSurvivesALoad() {
        WithContour app;
        QVERIFY(app.exposed);
        CModel* model = app.body()->currentModel();
        // Two extra parts, ids 11 and 12, share the name "dup" and hold elements 1 and 2.
        for (unsigned element : {1U, 2U}) {
            auto part = std::make_unique<CComponentEntity>(10 + element, L"dup");
            part->elementIds->assign({element});
            model->componentGroup->addChild(std::move(part));
        }
        app.form.menu().MIMakeContour->trigger();
        auto* window = static_cast<TFMMakeContour*>(app.form.makeContourWindow());
        QVERIFY(window->isVisible());
        QCOMPARE(window->LBSource->count(), 3);
        QCOMPARE(items(window->LBSource).mid(1), QStringList({"dup", "dup"}));
        // A name lookup returns the later of the two "dup" parts.
        QCOMPARE(window->findComponent(L"dup"), window->components.back());

        window->LBSource->item(1)->setSelected(true);
        window->LBSource->item(2)->setSelected(true);
        QTest::mouseClick(window->BTCopy, Qt::LeftButton);
        // Both "dup" items are selected and copied twice, yet the target list holds the name only
        // once.
        QTest::mouseClick(window->BTCopy, Qt::LeftButton);
        QCOMPARE(items(window->LBTarget), QStringList({"dup"}));
        const unsigned contours = model->contourGroup->childCount();
        // Apply makes exactly one contour, empties the target list and leaves the window open.
        QTest::mouseClick(window->BTApplay, Qt::LeftButton);
        QCOMPARE(model->contourGroup->childCount(), contours + 1);
        QCOMPARE(window->LBTarget->count(), 0);
        QVERIFY(window->isVisible());

        // Back arrow and Clear.
        for (const char* name : {"a", "b", "c", "d"})
            window->LBTarget->addItem(QString::fromLatin1(name));
        // The first three of a, b, c and d are selected, so the back arrow leaves only d.
        for (int i = 0; i < 3; ++i)
            window->LBTarget->item(i)->setSelected(true);
        QTest::mouseClick(window->BTGetback, Qt::LeftButton);
        QCOMPARE(items(window->LBTarget), QStringList({"d"}));
        QTest::mouseClick(window->BTClear, Qt::LeftButton);
        QCOMPARE(window->LBTarget->count(), 0);

        // A load while the window is open: the targets are matched in the new model.
        QTest::mouseClick(window->BTCopy, Qt::LeftButton);
        // The reloaded plate has none of the added "dup" parts. After OK the new model has no
        // contour, and the window closes.
        app.openFromDialog(QString::fromStdWString(app.plate.path()));
        QTest::mouseClick(window->BTOk, Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QCOMPARE(app.body()->currentModel()->contourGroup->childCount(), 0U);

        window->show();
        window->resize(611, 282);
        // The short wait lets the resize's layout run before the panel's width is read.
        QTest::qWait(20);
        QCOMPARE(window->Panel2->width(), 283);
        QTest::mouseClick(window->BTCansel, Qt::LeftButton);
        QVERIFY(!window->isVisible());
    }

    void theResizeDialogReadsZYXBeforeItScales() {
        WithContour app;
        QVERIFY(app.exposed);
        app.form.menu().MIScale->trigger();
        auto* dialog = static_cast<TResizeDialog*>(app.form.resizeDialog());
        QVERIFY(dialog->isVisible());
        QCOMPARE(xExtent(app.body()), 4.0);
        dialog->EDXfactor->setText(QStringLiteral("2"));
        QTest::mouseClick(dialog->BTApply, Qt::LeftButton);
        // Applying twice still gives 8 rather than 16, because the factor scales the unscaled
        // extent of 4.
        QTest::mouseClick(dialog->BTApply, Qt::LeftButton);
        QCOMPARE(xExtent(app.body()), 8.0);
        dialog->EDZfactor->setText(QStringLiteral("3"));
        // Return applies the box and leaves the dialog open.
        QTest::keyClick(dialog->EDZfactor, Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        QCOMPARE(app.body()->sizeFactorZ, 3.0);

        // Every box is read first, z, then y, then x.
        setTexts({{dialog->EDXfactor, "5"}, {dialog->EDYfactor, "y"}, {dialog->EDZfactor, "1"}});
        QTest::mouseClick(dialog->BTOk, Qt::LeftButton);
        QVERIFY(app.lastError().contains("y factor"));
        QVERIFY(dialog->isVisible());
        QCOMPARE(xExtent(app.body()), 8.0);
        // x and z are both bad, and the error names z, so z is read before x.
        setTexts({{dialog->EDXfactor, "x"}, {dialog->EDYfactor, "1"}, {dialog->EDZfactor, "z"}});
        QTest::mouseClick(dialog->BTApply, Qt::LeftButton);
        QVERIFY(app.lastError().contains("z factor"));
        // A factor of 0 is refused in words, and nothing is scaled.
        setTexts({{dialog->EDXfactor, "0"}, {dialog->EDYfactor, "1"}, {dialog->EDZfactor, "1"}});
        QTest::mouseClick(dialog->BTApply, Qt::LeftButton);
        QCOMPARE(app.lastError(),
                 QStringLiteral("\"0\" is not a number other than 0 for \"x factor\"."));
        QCOMPARE(xExtent(app.body()), 8.0);

        // Reset puts every box back to 1 and restores the extent to 4.
        QTest::mouseClick(dialog->BTReset, Qt::LeftButton);
        QCOMPARE(dialog->EDXfactor->text(), QStringLiteral("1"));
        QCOMPARE(dialog->EDZfactor->text(), QStringLiteral("1"));
        QCOMPARE(xExtent(app.body()), 4.0);
        dialog->EDXfactor->setText(QStringLiteral("3"));
        QTest::mouseClick(dialog->BTOk, Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        // OK with a factor of 3 gives 4 × 3 = 12 and closes the dialog.
        QCOMPARE(xExtent(app.body()), 12.0);
        app.form.menu().MIScale->trigger();
        QTest::mouseClick(dialog->BTCancel, Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        // Cancel closes the dialog and leaves the last scaling in place.
        QCOMPARE(xExtent(app.body()), 12.0);
    }

    void theClipPlaneWindowMovesTheLowerYPlane() {
        WithContour app;
        QVERIFY(app.exposed);
        // The window is built directly on the form rather than opened from a menu.
        TClipPlaneForm window(&app.form, app.body());
        const CClipPlane& planes = app.form.getPaintBox()->getClipPlanes();
        double before[4] = {};
        double after[4] = {};
        // Setting 0 first makes the change to 50 a real value change, whatever the bar started at.
        window.ScrollBar1->setValue(0);
        window.ScrollBar1->setValue(50);
        QVERIFY(planes.getPlane(static_cast<unsigned>(ClipPlane::yMin), before));
        window.ScrollBar1->setValue(100);
        QVERIFY(planes.getPlane(static_cast<unsigned>(ClipPlane::yMin), after));
        // Only the fourth coefficient is compared between the two scroll positions.
        QVERIFY(before[3] != after[3]);
        window.CheckBox1->setChecked(true);
        // setChecked alone is not relied on; the click handler is called directly so that it reads
        // the new state.
        window.CheckBox1Click();
        QVERIFY(planes.enabled[static_cast<unsigned>(ClipPlane::xMin)]);
    }
};

// Building this object at start-up adds the test class to the GUI test run.
static RegisterGuiTest<ShellDialogsTest> registerShellDialogsTest;

#include "ShellDialogsTest.moc"
