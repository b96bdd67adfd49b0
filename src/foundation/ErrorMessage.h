#pragma once

#include <string>

// Shows a modal error box with an OK button; returns when it is closed.
void showErrorMessage(const std::wstring& text, const std::wstring& caption);
