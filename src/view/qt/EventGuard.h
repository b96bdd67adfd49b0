#pragma once

#include <functional>

// Qt's event loop cannot carry an exception: every event handler and slot runs its body through
// this guard, which shows a MessageException's text or a std::exception's in the error box
// captioned with the program's name and returns normally.
void guardEvent(const std::function<void()>& body);
