/*
 * Starts the main form as a GUI test needs it and records what the program would otherwise show
 * the user. The constructor installs hooks that collect error-box texts and take the place of
 * modal dialogs, shows the form, waits until it is exposed with a ready drawing context, then
 * builds the about box and the shell dialogs. openFromDialog answers the open-file hook with a
 * path and triggers Open, and the destructor removes the hooks.
 */
#pragma once

#include "app/DialogHooks.h"
#include "app/ShellDialogs.h"
#include "app/TAboutBox.h"
#include "app/TVelmoraForm.h"
#include "platform/ErrorBox.h"
#include "view/qt/TGLPaintBox.h"

#include <QAction>
#include <QDialog>
#include <QTest>
#include <QToolBar>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The program's start as the entry makes it: the window shown, then the about box, whose
// making creates the application object. Error boxes and modal dialogs are recorded.
struct Started {
    explicit Started(const QStringList& arguments = {}) {
        platform::setErrorBoxHook(
            [this](const std::wstring& text, const std::wstring&) { errors.push_back(text); });
        dialogs::setModalHook([this](QDialog& dialog) {
            shownModally = &dialog;
            // Each modal dialog is only recorded, never shown, and its result reads as 1.
            return 1;
        });
        form.show();
        exposed = QTest::qWaitForWindowExposed(&form) && form.getPaintBox()->isContextReady();
        about = std::make_unique<TAboutBox>(&form, arguments);
        createShellDialogs(form);
    }
    // The hooks capture this, so they are cleared before the object goes away.
    ~Started() {
        dialogs::setOpenFileHook(nullptr);
        dialogs::setModalHook(nullptr);
        platform::setErrorBoxHook(nullptr);
    }

    void openFromDialog(const QString& path) {
        // The path is captured by value, and the hook stays installed for later opens until it is
        // replaced or the destructor clears it.
        dialogs::setOpenFileHook([path](QWidget*, const QStringList&) {
            return std::optional<std::wstring>(path.toStdWString());
        });
        form.menu().MIOpen->trigger();
    }

    QWidget* button(QAction* action) const {
        for (QToolBar* bar : form.findChildren<QToolBar*>()) {
            if (QWidget* widget = bar->widgetForAction(action))
                return widget;
        }
        // No toolbar holds a widget for the action.
        return nullptr;
    }

    TVelmoraForm form;
    bool exposed = false;
    std::unique_ptr<TAboutBox> about;
    std::vector<std::wstring> errors;
    QDialog* shownModally = nullptr;
};
