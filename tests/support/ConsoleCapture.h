/*
 * Sends console output into a string from construction to destruction; the destructor clears the
 * sink rather than restoring an earlier one, so a nested capture ends all capturing.
 */
#pragma once

#include "platform/Console.h"

#include <string>

// Collects everything written to the console while it lives.
class ConsoleCapture {
public:
    ConsoleCapture() {
        platform::setConsoleSink([this](std::string_view text) { captured_.append(text); });
    }
    ~ConsoleCapture() { platform::setConsoleSink({}); }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    const std::string& text() const { return captured_; }

private:
    std::string captured_;
};
