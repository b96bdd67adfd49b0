#pragma once

#include "foundation/CPostMessage.h"

// Writes posts to standard output. The posted text is always data, never a format:
// a "%" in it is written as it stands.
class CPostConsole : public CPostMessage {
public:
    void println(const std::wstring& text) override;
    void print(const std::wstring& text) override;
    void error(const std::wstring& text) override;
    void warning(const std::wstring& text) override;
};

extern CPostConsole postConsole;
