#pragma once

#include <QList>
#include <functional>

class QAction;

// Menu items and tool buttons are separate controls that the handlers keep in step.
//
// A menu item never ticks by itself: Qt flips a checkable action when it fires, so the flip is
// undone before the handler runs, and the handler sets the check mark itself. A tool button
// keeps Qt's flip (a toggle button goes down or up as it is clicked) and the handler then sets
// it from the menu item. Every handler runs inside the event guard.
void bindMenuItem(QAction* item, std::function<void()> handler);
void bindToolButton(QAction* button, std::function<void()> handler);

// Checks the item and clears the other items of its radio group.
void checkRadioItem(QAction* item, const QList<QAction*>& group);
