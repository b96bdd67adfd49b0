/*
 * Connects the triggered signal of each action to its handler, which runs inside the event guard.
 * A checkable menu item first has Qt's own check flip undone.
 */
#include "app/MenuItemBinding.h"

#include "view/qt/EventGuard.h"

#include <QAction>
#include <QSignalBlocker>

void bindMenuItem(QAction* item, std::function<void()> handler) {
    QObject::connect(item, &QAction::triggered, item, [item, handler = std::move(handler)] {
        if (item->isCheckable()) {
            // Signals are blocked while the flip is undone, so the undo sends no toggled or
            // changed signal to other listeners.
            const QSignalBlocker blocker(item);
            item->setChecked(!item->isChecked());
        }
        guardEvent(handler);
    });
}

void bindToolButton(QAction* button, std::function<void()> handler) {
    QObject::connect(button, &QAction::triggered, button,
                     [handler = std::move(handler)] { guardEvent(handler); });
}

void checkRadioItem(QAction* item, const QList<QAction*>& group) {
    // An item that is not in the group leaves every member of the group unchecked.
    for (QAction* other : group)
        other->setChecked(other == item);
}
