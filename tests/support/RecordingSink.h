#pragma once

#include "foundation/CPostMessage.h"

#include <string>

// The pane as the message window fills it: a println starts a new line.
class RecordingSink : public CPostMessage {
public:
    void println(const std::wstring& text) override { pane += L"\n" + text; }
    void print(const std::wstring& text) override { pane += text; }
    void error(const std::wstring& text) override { errors += text; }
    void warning(const std::wstring& text) override { errors += text; }

    std::wstring pane;
    std::wstring errors;
};

// Points the program's message sink at a recording pane while it lives.
class SinkSwap {
public:
    SinkSwap() : previous_(messageSink) { messageSink = &sink; }
    ~SinkSwap() { messageSink = previous_; }
    SinkSwap(const SinkSwap&) = delete;
    SinkSwap& operator=(const SinkSwap&) = delete;

    RecordingSink sink;

private:
    CPostMessage* previous_;
};
