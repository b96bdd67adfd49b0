/*
 * Forwards error messages to the platform's modal error box.
 */
#include "foundation/ErrorMessage.h"

#include "platform/ErrorBox.h"

void showErrorMessage(const std::wstring& text, const std::wstring& caption) {
    platform::showErrorBox(text, caption);
}
