#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The one writer of console output: UTF-8 bytes to stdout. Every console text of the
// program goes through here so that narrow and wide output never mix on one stream.
void writeConsole(std::string_view utf8);

// Wide text as UTF-8, for the console and for Qt-free logging.
std::string toUtf8(std::wstring_view text);

// Tests capture console output by installing a sink; an empty function restores stdout.
using ConsoleSink = std::function<void(std::string_view)>;
void setConsoleSink(ConsoleSink sink);

} // namespace platform
