/*
 * Shows an error through the installed hook or, when there is none, as one UTF-8 "caption: text"
 * line on stderr. The hook is a function-local static that setErrorBoxHook and showErrorBox share.
 */
#include "platform/ErrorBox.h"

#include "platform/Console.h"

#include <cstdio>

namespace platform {

namespace {
ErrorBoxHook& errorBoxHook() {
    static ErrorBoxHook hook;
    return hook;
}
} // namespace

void setErrorBoxHook(ErrorBoxHook hook) {
    errorBoxHook() = std::move(hook);
}

void showErrorBox(const std::wstring& text, const std::wstring& caption) {
    if (const ErrorBoxHook& hook = errorBoxHook()) {
        hook(text, caption);
        return;
    }
    std::string line = toUtf8(caption) + ": " + toUtf8(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace platform
