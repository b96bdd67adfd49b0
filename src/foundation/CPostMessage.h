#pragma once

#include <string>

// The message sink through which readers, writers and model code report progress,
// warnings and errors. Posted texts carry their own prefixes ("Error : ", ...).
class CPostMessage {
public:
    virtual void println(const std::wstring& text) = 0;
    virtual void print(const std::wstring& text) = 0;
    virtual void error(const std::wstring& text) = 0;
    virtual void warning(const std::wstring& text) = 0;

protected:
    // Sinks are created and destroyed through their own classes only.
    ~CPostMessage() = default;
};

// The sink in force. Never null: it names the console sink from static
// initialisation on, until the application object points it at its message pane.
extern CPostMessage* messageSink;
