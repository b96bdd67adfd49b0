#pragma once

#include "conditions/CMutex.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

// A manual-reset event: once set it stays set, releasing every waiter, until reset.
class CManualResetEvent {
public:
    void set();
    void reset();
    void wait();
    bool isSet();

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool signalled = false;
};

// The named mutex with an event (made unset, under the mutex) and a counter.
class CMonitor : public CMutex {
public:
    CMonitor();
    ~CMonitor() override = default;

    void initialize();

    std::unique_ptr<CManualResetEvent> event;
    std::int32_t counter = 0;
};
