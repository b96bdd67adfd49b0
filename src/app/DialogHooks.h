#pragma once

#include <QStringList>
#include <functional>
#include <optional>
#include <string>

class QDialog;
class QWidget;

// The file dialogs and modal boxes of the windows go through these hooks, so tests give a
// path or close a box instead of blocking. An unset hook runs the real Qt dialog.
namespace dialogs {

// The chosen path, or nothing when the dialog was cancelled.
using FileNameHook =
    std::function<std::optional<std::wstring>(QWidget* parent, const QStringList& nameFilters)>;
void setOpenFileHook(FileNameHook hook);
void setSaveFileHook(FileNameHook hook);
std::optional<std::wstring> askOpenFileName(QWidget* parent, const QStringList& nameFilters);
std::optional<std::wstring> askSaveFileName(QWidget* parent, const QStringList& nameFilters);

// Shows the dialog modally and returns its result code.
using ModalHook = std::function<int(QDialog& dialog)>;
void setModalHook(ModalHook hook);
int showModal(QDialog& dialog);

} // namespace dialogs
