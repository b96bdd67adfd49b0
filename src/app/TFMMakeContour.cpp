/*
 * Fills the source list with the names of the current model's components, lets the user move
 * selected names to the target list with the arrow buttons, and hands the components matching the
 * target names to the application object to make one contour. The `components` vector is shared
 * state: `collect` refills it on each show and again before applying, and `findComponent` and
 * `collectTargetComponents` only search what it last holds, so `collect` must run before them.
 * Targets are plain text, matched back to components by name.
 */
#include "app/TFMMakeContour.h"

#include "app/CBody.h"
#include "app/DialogButtons.h"
#include "model/tree/CComponentEntity.h"
#include "view/qt/EventGuard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Used both as the arrow panel's fixed width and in `resizeEvent`'s width split, so the two stay
// in step.
constexpr int arrowPanelWidth = 45;

// A caption over its list (with a button at the right end, when given), the list taking the
// height left.
QWidget* listPanel(QWidget* parent, const QString& caption, QListWidget*& list,
                   QPushButton* button = nullptr) {
    // The panel is the parent of the caption, the list and the reparented button, so all of them
    // are deleted with it.
    auto* panel = new QWidget(parent);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(6, 8, 6, 0);
    auto* header = new QHBoxLayout;
    header->addWidget(new QLabel(caption, panel));
    header->addStretch(1);
    if (button != nullptr) {
        // `BTClear` is created on another widget in `buildLists` and is moved onto this panel
        // here.
        button->setParent(panel);
        header->addWidget(button);
    }
    column->addLayout(header);
    // `list` is a reference to the caller's member pointer (`LBSource` or `LBTarget`), which is
    // set only by this line.
    list = new QListWidget(panel);
    // Extended selection lets Shift and Ctrl pick several names, and both arrow handlers act on
    // the whole selection.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    column->addWidget(list, 1);
    return panel;
}

} // namespace

TFMMakeContour::TFMMakeContour(QWidget* parent, CBody* body) : QDialog(parent), body(body) {
    setWindowTitle(QStringLiteral("Make Contour"));
    buildLayout();
    resize(512, 282);
    // Connects a button to a member-function pointer; each click calls it through `guardEvent`.
    const auto bind = [this](QPushButton* button, auto handler) {
        connect(button, &QPushButton::clicked, this,
                [this, handler] { guardEvent([this, handler] { (this->*handler)(); }); });
    };
    bind(BTCopy, &TFMMakeContour::BTCopyClick);
    bind(BTGetback, &TFMMakeContour::BTGetbackClick);
    bind(BTApplay, &TFMMakeContour::applyTargets);
    // The dialog is modeless, so OK hides it rather than ending a modal loop; the targets are
    // applied first.
    connect(BTOk, &QPushButton::clicked, this, [this] {
        guardEvent([this] {
            applyTargets();
            hide();
        });
    });
    // Cancel only hides; the target list keeps its entries for the next show.
    connect(BTCansel, &QPushButton::clicked, this, &QWidget::hide);
    // Connected straight to the list, not through `guardEvent`.
    connect(BTClear, &QPushButton::clicked, LBTarget, &QListWidget::clear);
}

void TFMMakeContour::buildLayout() {
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // The lists take stretch 1, so all height above the fixed 41-pixel button strip goes to them.
    rows->addWidget(buildLists(), 1);
    Panel1 = new QWidget(this);
    Panel1->setFixedHeight(41);
    auto* buttons = new QHBoxLayout(Panel1);
    buttons->addStretch(1);
    BTOk = makeDialogButton(Panel1, QStringLiteral("OK"), {123, 10, 75, 25});
    BTApplay = makeDialogButton(Panel1, QStringLiteral("Apply"), {212, 10, 75, 25});
    BTCansel = makeDialogButton(Panel1, QStringLiteral("Cansel"), {301, 10, 75, 25});
    // Added after the stretch, so the three buttons sit at the right end; once in the layout, the
    // layout decides their position.
    for (QPushButton* button : {BTOk, BTApplay, BTCansel})
        buttons->addWidget(button);
    rows->addWidget(Panel1);
}

QWidget* TFMMakeContour::buildLists() {
    auto* lists = new QWidget(this);
    auto* columns = new QHBoxLayout(lists);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    Panel2 = listPanel(lists, QStringLiteral("Source"), LBSource);
    columns->addWidget(Panel2);
    Panel3 = new QWidget(lists);
    // Kept fixed so that `resizeEvent`'s subtraction of `arrowPanelWidth` matches the real middle
    // column.
    Panel3->setFixedWidth(arrowPanelWidth);
    BTCopy = makeDialogButton(Panel3, QString(), {11, 80, 25, 25});
    BTCopy->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    BTGetback = makeDialogButton(Panel3, QString(), {11, 136, 25, 25});
    BTGetback->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    columns->addWidget(Panel3);
    BTClear = makeDialogButton(lists, QStringLiteral("Clear"), {176, 8, 63, 20});
    BTClear->setFixedSize(63, 20);
    // The target panel has stretch 1 and takes the width that the fixed-width source panel and
    // arrow panel leave.
    columns->addWidget(listPanel(lists, QStringLiteral("Target"), LBTarget, BTClear), 1);
    return lists;
}

// The two lists share the width left of the arrow buttons.
void TFMMakeContour::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // At the starting width of 512: (512 - 45) / 2 = 233 in integer division, so the source gets
    // 233 and the target the remaining 234.
    Panel2->setFixedWidth((width() - arrowPanelWidth) / 2);
}

void TFMMakeContour::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    guardEvent([this] { FormShow(); });
}

void TFMMakeContour::collect() {
    // Cleared first so that repeated calls do not pile up duplicates; with no body the vector
    // stays empty and no target name can match.
    components.clear();
    if (body != nullptr)
        body->collectComponents(&components);
}

// The target list keeps its entries across shows.
void TFMMakeContour::FormShow() {
    if (body == nullptr)
        return;
    collect();
    // The source list is rebuilt from scratch on each show.
    LBSource->clear();
    for (const CComponentEntity* component : components)
        LBSource->addItem(QString::fromStdWString(component->name));
}

void TFMMakeContour::BTCopyClick() {
    // Goes through the source in list order; a name already in the target is skipped, so copying
    // twice, or duplicate source names, add it only once.
    for (int i = 0; i < LBSource->count(); ++i) {
        const QListWidgetItem* item = LBSource->item(i);
        if (item->isSelected() && !isInTarget(item->text()))
            LBTarget->addItem(item->text());
    }
}

void TFMMakeContour::BTGetbackClick() {
    // `selectedItems` returns the items before any are deleted, and deleting a list item takes it
    // out of its list.
    qDeleteAll(LBTarget->selectedItems());
}

bool TFMMakeContour::isInTarget(const QString& name) const {
    for (int i = 0; i < LBTarget->count(); ++i) {
        if (LBTarget->item(i)->text() == name)
            return true;
    }
    return false;
}

CComponentEntity* TFMMakeContour::findComponent(const std::wstring& name) const {
    CComponentEntity* found = nullptr;
    for (CComponentEntity* component : components) {
        if (component->name == name)
            found = component;
    }
    return found;
}

void TFMMakeContour::collectTargetComponents(std::vector<CComponentEntity*>& list) const {
    for (int i = 0; i < LBTarget->count(); ++i) {
        // Converted back to a wide string so it compares equal with `component->name`, from which
        // `FormShow` made the source text.
        if (CComponentEntity* component = findComponent(LBTarget->item(i)->text().toStdWString()))
            list.push_back(component);
    }
}

// The components of the last show may have gone with a load since: they are collected again.
void TFMMakeContour::applyTargets() {
    collect();
    std::vector<CComponentEntity*> list;
    collectTargetComponents(list);
    if (body != nullptr)
        body->makeContour(list, L"");
    // Emptied even when the body is null or no target name found a component.
    LBTarget->clear();
}
