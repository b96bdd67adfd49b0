/*
 * Keeps one replaceable hook each for open, save and modal dialogs. Each ask or show call runs its
 * hook when one is set, and otherwise the real Qt dialog, so callers never see which of the two
 * ran.
 */
#include "app/DialogHooks.h"

#include <QDialog>
#include <QFileDialog>

namespace dialogs {

namespace {

// A function-local static, built on its first call rather than at static initialisation.
FileNameHook& openHook() {
    static FileNameHook hook;
    return hook;
}

FileNameHook& saveHook() {
    static FileNameHook hook;
    return hook;
}

ModalHook& modalHook() {
    static ModalHook hook;
    return hook;
}

// Qt's file dialogs answer an empty string on cancel, which becomes no path.
std::optional<std::wstring> chosen(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdWString();
}

} // namespace

void setOpenFileHook(FileNameHook hook) {
    openHook() = std::move(hook);
}

void setSaveFileHook(FileNameHook hook) {
    saveHook() = std::move(hook);
}

void setModalHook(ModalHook hook) {
    modalHook() = std::move(hook);
}

std::optional<std::wstring> askOpenFileName(QWidget* parent, const QStringList& nameFilters) {
    if (openHook())
        return openHook()(parent, nameFilters);
    // Qt takes the filters as one string with ';;' between them: "All(*)" and "Text(*.txt)" give
    // "All(*);;Text(*.txt)".
    return chosen(QFileDialog::getOpenFileName(parent, QString(), QString(),
                                               nameFilters.join(QStringLiteral(";;"))));
}

std::optional<std::wstring> askSaveFileName(QWidget* parent, const QStringList& nameFilters) {
    if (saveHook())
        return saveHook()(parent, nameFilters);
    return chosen(QFileDialog::getSaveFileName(parent, QString(), QString(),
                                               nameFilters.join(QStringLiteral(";;"))));
}

int showModal(QDialog& dialog) {
    if (modalHook())
        return modalHook()(dialog);
    return dialog.exec();
}

} // namespace dialogs
