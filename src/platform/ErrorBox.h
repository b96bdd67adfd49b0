#pragma once

#include <functional>
#include <string>

namespace platform {

// The modal error box. Until the shell installs its box, the text goes to stderr;
// tests install a hook that records the call instead of blocking.
using ErrorBoxHook = std::function<void(const std::wstring& text, const std::wstring& caption)>;
void setErrorBoxHook(ErrorBoxHook hook);
void showErrorBox(const std::wstring& text, const std::wstring& caption);

} // namespace platform
