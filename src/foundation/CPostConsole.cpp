#include "foundation/CPostConsole.h"

#include "platform/Console.h"

// Both are constant-initialised so that code running during other files' static
// initialisation can already post.
constinit CPostConsole postConsole;
constinit CPostMessage* messageSink = &postConsole;

void CPostConsole::println(const std::wstring& text) {
    platform::writeConsole(platform::toUtf8(text) + "\n");
}

void CPostConsole::print(const std::wstring& text) {
    platform::writeConsole(platform::toUtf8(text));
}

void CPostConsole::error(const std::wstring& text) {
    platform::writeConsole("**** Error: " + platform::toUtf8(text) + "\n");
}

void CPostConsole::warning(const std::wstring& text) {
    platform::writeConsole("---- Warning: " + platform::toUtf8(text) + "\n");
}
